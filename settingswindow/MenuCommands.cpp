/*
 * Connects the language, theme, help and About actions to their handlers. It also keeps the
 * language and theme check marks on the values taken at construction. The language and theme
 * switches get this object, whose RestartSteps overrides pass hideAndSave, restart and maySave on
 * to the Window callbacks. Help opens a local page through the injected or the desktop URL handler
 * and falls back to a HelpWindow in the program; About runs a modal TAboutBox.
 */
#include "MenuCommands.h"

#include "BilingualText.h"
#include "DrpActions.h"
#include "HelpWindow.h"
#include "LanguageSwitch.h"
#include "TAboutBox.h"
#include "TDropSettings.h"
#include "ThemeSwitch.h"
#include "UserPort.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace {

// %1 takes the page path. In kHelpNotShown, %2 takes the reason that HelpWindow reports.
const BilingualText kHelpMissing{u"ヘルプファイルが見つかりません\r\n%1",
                                 u"The help file was not found\r\n%1"};
const BilingualText kHelpNotShown{u"ヘルプを表示できませんでした\r\n%1\r\n%2",
                                  u"The help could not be shown\r\n%1\r\n%2"};

} // namespace

MenuCommands::MenuCommands(TDropSettings& settings, UserPort& user, DrpActions& actions,
                           MenuServices services, Window window)
    : QObject(window.owner)
    , settings_(settings)
    , user_(user)
    , actions_(actions)
    , services_(std::move(services))
    , window_(std::move(window))
    , langInUse_(settings.LangNum)
    , styleInUse_(settings.StyleNum) {
  connect(actions_.Lang0, &QAction::triggered, this, [this] { LangExecute(0); });
  connect(actions_.Lang1, &QAction::triggered, this, [this] { LangExecute(1); });
  // Each theme action passes its own position in actions_.Theme as the style number.
  for (int n = 0; n < int(actions_.Theme.size()); ++n)
    connect(actions_.Theme.at(n), &QAction::triggered, this, [this, n] { ThemeExecute(n); });
  connect(actions_.Hcontents, &QAction::triggered, this, &MenuCommands::HcontentsExecute);
  connect(actions_.Action1, &QAction::triggered, this, &MenuCommands::Action1Execute);
  connect(actions_.About, &QAction::triggered, this, &MenuCommands::AboutExecute);
  // This runs after the connections, so the initial check marks come from langInUse_ and
  // styleInUse_, not from the state of the actions.
  showChoices();
}

void MenuCommands::showChoices() {
  actions_.Lang0->setEnabled(true);
  actions_.Lang1->setEnabled(true);
  actions_.Lang0->setChecked(langInUse_ == 0);
  actions_.Lang1->setChecked(langInUse_ == 1);
  for (int n = 0; n < int(actions_.Theme.size()); ++n)
    actions_.Theme.at(n)->setChecked(styleInUse_ == n);
}

void MenuCommands::LangExecute(int langNum) {
  LanguageSwitch(settings_, user_, services_.language, *this).run(langNum);
  // A click has already toggled the check mark, and the switch may return without restarting; this
  // puts the marks back on the language in use.
  showChoices();
}

void MenuCommands::ThemeExecute(int styleNum) {
  ThemeSwitch(settings_, user_, *this).run(styleNum);
  showChoices();
}

void MenuCommands::HcontentsExecute() {
  openHelp(settings_.HelpFilePath);
}

void MenuCommands::Action1Execute() {
  // The keyword page is taken from the help file's folder. For example, an HelpFilePath of
  // /x/help/index.html gives /x/help/keywords.html.
  openHelp(QFileInfo(settings_.HelpFilePath).dir().filePath(QStringLiteral("keywords.html")));
}

void MenuCommands::openHelp(const QString& page) {
  // A missing file is reported before any handler is tried, so neither the desktop nor HelpWindow
  // gets a path that does not exist.
  if (!QFileInfo::exists(page)) {
    user_.errorMessage(kHelpMissing.in(settings_.LangNum).arg(page));
    return;
  }
  if (openUrl(QUrl::fromLocalFile(page)))
    return;
  // No browser took it: the manual is plain HTML, the program shows it itself.
  auto* window = new HelpWindow(window_.owner);
  QString reason;
  if (!window->showPage(page, &reason)) {
    delete window;
    user_.errorMessage(kHelpNotShown.in(settings_.LangNum).arg(page, reason));
    return;
  }
  window->show();
  window->raise();
}

bool MenuCommands::openUrl(const QUrl& url) {
  // An injected openUrl takes the place of QDesktopServices, so the fallback to HelpWindow can be
  // driven without the desktop.
  return services_.openUrl ? services_.openUrl(url) : QDesktopServices::openUrl(url);
}

void MenuCommands::AboutExecute() {
  // The ConfigSwitch lives on the stack only as long as the modal exec. The box's links also go
  // through openUrl, so the injected handler applies there too.
  ConfigSwitch configSwitch(settings_, user_, services_.folders, *this);
  TAboutBox box(window_.owner, settings_, configSwitch,
                [this](const QUrl& url) { return openUrl(url); });
  box.exec();
}
