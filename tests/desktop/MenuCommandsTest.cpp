/*
 * Tests of the menus the main window builds and the commands behind them. They cover the language
 * and theme submenus with their check marks, the help entries, and language or theme switches that
 * save the choice and ask for a restart. Help pages open through an injectable openUrl, falling
 * back to the program's own HelpWindow. MenuTest uses the WindowFakes with settings taken from
 * `stored`. SwitchWindowTest runs over real ini files in a temporary home and counts
 * restartRequested signals. The helpers find entries by their visible text, so the tests depend on
 * the exact labels.
 */
#include "MenuCommands.h"
#include "AppTheme.h"
#include "DesktopFakes.h"
#include "DropPanelControl.h"
#include "DrpActions.h"
#include "HeaderTab.h"
#include "HelpWindow.h"
#include "IniAppStore.h"
#include "IniFile.h"
#include "IniPanelStore.h"
#include "LanguageChoice.h"
#include "PanelStoreGate.h"
#include "ReplyingUserPort.h"
#include "ScopedEnvironment.h"
#include "TFrmDrpMain.h"
#include "TempDir.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Lists a menu's entries as texts, with "-" standing for each separator, so whole menus compare as
// string lists.
QStringList entriesOf(const QMenu* menu) {
  QStringList texts;
  for (const QAction* action : menu->actions())
    texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
  return texts;
}

// Returns the first action whose text matches exactly, or nullptr.
QAction* entry(const QMenu* menu, const QString& text) {
  for (QAction* action : menu->actions()) {
    if (action->text() == text)
      return action;
  }
  return nullptr;
}

// Gives nullptr both when no entry has the text and when the entry has no submenu.
QMenu* submenu(const QMenu* menu, const QString& text) {
  QAction* action = entry(menu, text);
  return action ? action->menu() : nullptr;
}

class MenuTest : public ::testing::Test, protected WindowFakes {
protected:
  void SetUp() override {
    ensureApplication();
    store.onLoad = [this](TDropSettings& s) { s = stored; };
  }
  // The MenuServices are moved into the window; the default is empty, with no openUrl and no
  // switches.
  std::unique_ptr<TFrmDrpMain> start(MenuServices menus = {}) {
    auto w = std::make_unique<TFrmDrpMain>(services(), std::move(menus));
    w->startUp();
    return w;
  }

  TDropSettings stored;
};

// Only entries from index 6 on are compared: a separator, the language and theme submenus and the
// exit command. The menu bar must hold exactly two menus.
TEST_F(MenuTest, FileAndHelpMenusCarryLanguageThemeHelpAndAbout) {
  auto w = start();
  const DrpActions& a = w->actions();
  EXPECT_EQ(entriesOf(a.fileMenu()).mid(6),
            (QStringList{QStringLiteral("-"), QStringLiteral("言語設定(&Z)"), QStringLiteral("-"),
                         QStringLiteral("表示テーマ設定(&Y)"), QStringLiteral("-"),
                         QStringLiteral("プログラム終了(&X)")}));
  EXPECT_EQ(entriesOf(submenu(a.fileMenu(), QStringLiteral("言語設定(&Z)"))),
            (QStringList{QStringLiteral("日本語(&Z)"), QStringLiteral("English(&Y)")}));
  EXPECT_EQ(entriesOf(submenu(a.fileMenu(), QStringLiteral("表示テーマ設定(&Y)"))),
            (QStringList{QStringLiteral("システム設定を使用する(&Z)"), QStringLiteral("ライト(&Y)"),
                         QStringLiteral("ダーク(&X)"), QStringLiteral("オーロラ(&W)"),
                         QStringLiteral("クラシック(&V)")}));
  EXPECT_EQ(entriesOf(a.helpMenu()),
            (QStringList{QStringLiteral("目次(&C)"), QStringLiteral("キーワード(&K)"),
                         QStringLiteral("-"), QStringLiteral("バージョン情報(&A)")}));
  EXPECT_EQ(w->menuBar()->actions().size(), 2);
}

TEST_F(MenuTest, ChecksShowTheLanguageAndThemeInUse) {
  const struct {
    int lang, theme;
    bool lang0, lang1;
  } rows[] = {{0, 0, true, false}, {1, 4, false, true}, {2, 7, false, false}, {0, -1, true, false}};
  for (const auto& row : rows) {
    stored.LangNum = row.lang;
    stored.StyleNum = row.theme;
    auto w = start();
    const DrpActions& a = w->actions();
    EXPECT_EQ(a.Lang0->isChecked(), row.lang0) << row.lang;
    EXPECT_EQ(a.Lang1->isChecked(), row.lang1) << row.lang;
    EXPECT_TRUE(a.Lang0->isEnabled() && a.Lang1->isEnabled());
    for (int n = 0; n < 5; ++n)
      EXPECT_EQ(a.Theme.at(n)->isChecked(), n == row.theme) << row.theme << " " << n;
    // The menu entries show the action's check mark.
    const QMenu* themes = submenu(a.fileMenu(), QStringLiteral("表示テーマ設定(&Y)"));
    // The submenu's own entries are checked too, to show they follow the same actions' check
    // marks.
    for (int n = 0; n < 5; ++n)
      EXPECT_EQ(themes->actions().at(n)->isChecked(), n == row.theme);
  }
}

TEST_F(MenuTest, HelpOpensTheContentsOrTheKeywordsOfTheLanguage) {
  stored.ExeDirPath = QStringLiteral(TESSALY_APP_DIR "/");
  QList<QUrl> opened;
  bool handled = true;
  MenuServices menus;
  // The fake records each URL and answers with `handled`, which the test later turns false.
  menus.openUrl = [&](const QUrl& url) {
    opened << url;
    return handled;
  };
  const struct {
    int lang;
    const char* folder;
  } rows[] = {{0, "Velmora"}, {1, "Velmora_ENU"}, {2, "Velmora"}};
  for (const auto& row : rows) {
    stored.LangNum = row.lang;
    opened.clear();
    auto w = start(menus);
    w->actions().Hcontents->trigger();
    w->actions().Action1->trigger();
    const QString help = QStringLiteral(TESSALY_APP_DIR "/help/") + QString::fromUtf8(row.folder);
    EXPECT_EQ(opened, (QList<QUrl>{QUrl::fromLocalFile(help + QStringLiteral("/index.html")),
                                   QUrl::fromLocalFile(help + QStringLiteral("/keywords.html"))}))
        << row.lang;
    EXPECT_TRUE(user.errors.isEmpty());
  }

  // When no handler takes the page, the program opens its own HelpWindow with the English title
  // and the page text. It is closed, and its deferred deletion flushed, before the next start.
  handled = false;
  stored.LangNum = 1;
  auto w = start(menus);
  w->actions().Hcontents->trigger();
  EXPECT_TRUE(user.errors.isEmpty()) << "no handler took the page: the program shows it";
  auto* help = w->findChild<HelpWindow*>();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(help->windowTitle(), QStringLiteral("Contents - Tessaly Help"));
  EXPECT_TRUE(help->browser()->toPlainText().contains(QStringLiteral("Tessaly is a small")));
  help->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // Neither a browser nor the window: the message says why.
  TempDir pages;
  // A directory named index.html makes the page unreadable. The one error carries the system's "Is
  // a directory" text, and no HelpWindow is made.
  pages.mkdir(QStringLiteral("help/Velmora_ENU/index.html"));
  stored.ExeDirPath = pages.path() + u'/';
  auto unreadable = start(menus);
  unreadable->actions().Hcontents->trigger();
  ASSERT_EQ(user.errors.size(), 1);
  EXPECT_TRUE(user.errors.at(0).contains(QStringLiteral("Is a directory")))
      << user.errors.at(0).toStdString();
  EXPECT_EQ(unreadable->findChild<HelpWindow*>(), nullptr);
  user.errors.clear();
  stored.LangNum = 0;

  // With a missing keywords page, openUrl is never called. One error names the full path, and the
  // window stays shown.
  stored.ExeDirPath = QStringLiteral("/nonexistent/");
  opened.clear();
  auto elsewhere = start(menus);
  elsewhere->actions().Action1->trigger();
  EXPECT_TRUE(opened.isEmpty());
  ASSERT_EQ(user.errors.size(), 1);
  EXPECT_TRUE(user.errors.at(0).contains(QStringLiteral("/nonexistent/help/Velmora/keywords.html")))
      << user.errors.at(0).toStdString();
  EXPECT_TRUE(elsewhere->isVisible()) << "the program goes on";
}

// The window over real files: a per-user folder, a common one, the language store.
class SwitchWindowTest : public ::testing::Test {
protected:
  SwitchWindowTest() {
    ensureApplication();
    // A folder put in the trash goes to this test's own home.
    environment.set("HOME", home.path());
    environment.set("XDG_DATA_HOME", home.file(QStringLiteral("data")));
  }
  // A start after a theme change sets the theme for the whole application:
  // the next test of the process starts from the platform's own.
  ~SwitchWindowTest() override { AppTheme::apply(0); }

  // Builds the folders from the temporary home; exeDirPath is a fresh "app" folder ending with
  // '/'.
  static DataFolders::Environment environmentIn(const TempDir& home) {
    DataFolders::Environment env;
    env.xdgConfigHome = home.file(QStringLiteral("config"));
    env.xdgConfigDirs = home.file(QStringLiteral("xdg"));
    env.home = home.path();
    env.exeDirPath = home.mkdir(QStringLiteral("app")) + u'/';
    return env;
  }
  // The language choice is kept in a store file derived from the per-user folder, with a fixed
  // executable path.
  LanguageChoice language() const {
    return {LanguageChoice::storeFileFor(perUser), QStringLiteral("/opt/tessaly/bin/tessaly")};
  }
  std::unique_ptr<TFrmDrpMain> start() {
    MenuServices menus{language(), ConfigSwitch::Folders::of(env), {}};
    // The panel store is reached through a PanelStoreGate over panelStore and settings, not
    // through panelStore directly.
    auto w = std::make_unique<TFrmDrpMain>(testServices(settings, store, gate, user, question,
                                                        screen.environment(), [] { return true; }),
                                           std::move(menus));
    QObject::connect(w.get(), &TFrmDrpMain::restartRequested, [this] { ++restarts; });
    w->startUp();
    return w;
  }
  // Reads one key from the ini's Condition section; it is empty when the key is missing.
  QString iniValue(const QString& folder, const char* key) const {
    IniFile ini(folder + QStringLiteral("/tessaly.ini"));
    ini.load();
    return ini.readString(QStringLiteral("Condition"), QString::fromUtf8(key), QString());
  }
  QAction* fileEntry(TFrmDrpMain& w, const char* menu, const char* text) {
    return entry(submenu(w.actions().fileMenu(), QString::fromUtf8(menu)), QString::fromUtf8(text));
  }

  TempDir home;
  ScopedEnvironment environment;
  QString perUser = home.mkdir(QStringLiteral("config/Orvanti/Brisken(x64)"));
  DataFolders::Environment env = environmentIn(home);
  TDropSettings settings;
  // Member order matters here. store's initializer calls language(), which reads perUser, and also
  // uses env; both are declared above, so both are set first. gate wraps panelStore, declared just
  // before it.
  IniAppStore store{env, language()};
  IniPanelStore panelStore{settings};
  PanelStoreGate gate{panelStore, settings};
  ReplyingUserPort user;
  QueuedQuestion question;
  FixedScreen screen;
  int restarts = 0;
};

// Picking the language in use does nothing. Picking English shows one message, requests one
// restart, hides the window and stores Lang=1. Only the plain header file is written, not the _ENU
// one. The check marks stay on Japanese until the restart. The language store wins over the ini:
// with Lang forced back to 0 in the ini, the next start still gets 1.
TEST_F(SwitchWindowTest, EnglishThroughTheMenuSavesTheNewLangAndRestarts) {
  auto w = start();
  fileEntry(*w, "言語設定(&Z)", "日本語(&Z)")->trigger();
  EXPECT_TRUE(user.messages.isEmpty()) << "Japanese is in use";
  EXPECT_EQ(restarts, 0);
  EXPECT_TRUE(w->actions().Lang0->isChecked());

  fileEntry(*w, "言語設定(&Z)", "English(&Y)")->trigger();
  EXPECT_EQ(user.messages,
            QStringList{QStringLiteral("言語変更を有効にするためプログラムを再起動します")});
  EXPECT_EQ(restarts, 1);
  EXPECT_FALSE(w->isVisible()) << "NormalFrm hid the window";
  EXPECT_EQ(iniValue(perUser, "Lang"), QStringLiteral("1"));
  EXPECT_TRUE(QFileInfo::exists(perUser + QStringLiteral("/$uHdr_Name.Txt")));
  EXPECT_FALSE(QFileInfo::exists(perUser + QStringLiteral("/$uHdr_Name_ENU.Txt")));
  EXPECT_EQ(language().read(), 1);
  EXPECT_TRUE(w->actions().Lang0->isChecked()) << "Japanese is in use until the restart";
  EXPECT_FALSE(w->actions().Lang1->isChecked());

  // The next start reads the choice, whatever the ini file says.
  IniFile ini(perUser + QStringLiteral("/tessaly.ini"));
  ini.load();
  ini.writeInteger(QStringLiteral("Condition"), QStringLiteral("Lang"), 0);
  ASSERT_TRUE(ini.save());
  auto again = start();
  EXPECT_EQ(settings.LangNum, 1);
  EXPECT_TRUE(again->actions().Lang1->isChecked());
}

// Even picking the theme in use requests a restart. Picking Dark, index 2, saves Theme=2 and shows
// the style message second. The check stays on theme 0 until the restart.
TEST_F(SwitchWindowTest, ThemeThroughTheMenuSavesAndRestartsAlsoForTheThemeInUse) {
  auto w = start();
  fileEntry(*w, "表示テーマ設定(&Y)", "システム設定を使用する(&Z)")->trigger();
  EXPECT_EQ(restarts, 1);
  fileEntry(*w, "表示テーマ設定(&Y)", "ダーク(&X)")->trigger();
  EXPECT_EQ(restarts, 2);
  EXPECT_EQ(user.messages.size(), 2);
  EXPECT_EQ(user.messages.value(1),
            QStringLiteral("スタイル変更を有効にするためプログラムを再起動します"));
  EXPECT_EQ(iniValue(perUser, "Theme"), QStringLiteral("2"));
  EXPECT_TRUE(w->actions().Theme.at(0)->isChecked()) << "the theme in use until the restart";
  EXPECT_FALSE(w->actions().Theme.at(2)->isChecked());
}

// A new user starts from the settings bundled in the app folder's Config. Zone 1 is ticked on the
// header tab. Each switch is followed by a restart, simulated by destroying the window, resetting
// the settings and starting again. The tick must survive both switches, and no ini may appear in
// the app folder.
TEST_F(SwitchWindowTest, ANewUsersTickedZoneSurvivesALanguageAndAThemeSwitch) {
  QDir(perUser).removeRecursively();
  // The initial settings as they come with the program.
  const QDir bundled(QStringLiteral(TESSALY_APP_DIR "/Config"));
  QDir().mkpath(env.exeDirPath + QStringLiteral("Config"));
  for (const QString& name : bundled.entryList(QDir::Files))
    ASSERT_TRUE(
        QFile::copy(bundled.filePath(name), env.exeDirPath + QStringLiteral("Config/") + name));
  auto w = start();
  ASSERT_EQ(settings.MyAppDataPath, perUser);
  EXPECT_EQ(settings.HdrList.value(1), QStringLiteral("「秘」")) << "the bundled header list";
  w->headerTab()->FldChkBx.at(0)->click();
  ASSERT_TRUE(settings.FldChkBx[0]);

  fileEntry(*w, "言語設定(&Z)", "English(&Y)")->trigger();
  ASSERT_EQ(restarts, 1);
  w.reset();
  settings = TDropSettings();
  w = start();
  EXPECT_EQ(settings.LangNum, 1);
  EXPECT_TRUE(settings.FldChkBx[0]) << "after the language switch";

  fileEntry(*w, "表示テーマ設定(&Y)", "ダーク(&X)")->trigger();
  ASSERT_EQ(restarts, 2);
  w.reset();
  settings = TDropSettings();
  w = start();
  EXPECT_EQ(settings.StyleNum, 2);
  EXPECT_TRUE(settings.FldChkBx[0]) << "after the theme change";
  EXPECT_FALSE(QFileInfo::exists(env.exeDirPath + QStringLiteral("tessaly.ini")));
}

TEST_F(SwitchWindowTest, TakingOverTheCommonSettingsWritesNothingOfTheIndividualOnes) {
  // Individual settings with an open panel; common settings beside them.
  {
    // The keys written here make the panel open at start, so taking over the common settings
    // happens while a panel is shown.
    IniFile ini(perUser + QStringLiteral("/tessaly.ini"));
    ini.writeBool(QStringLiteral("Condition"), QStringLiteral("DBox_Flg"), true);
    ini.writeBool(QStringLiteral("Condition"), QStringLiteral("FldChkBx8"), true);
    ini.writeBool(QStringLiteral("Condition"), QStringLiteral("FldChkBx7"), true);
    ASSERT_TRUE(ini.save());
  }
  home.write(QStringLiteral("xdg/Orvanti/Brisken(x64)/tessaly.ini"), "[Condition]\nTheme=3\n");
  auto w = start();
  ASSERT_TRUE(w->panels().exists());
  w->move(321, 234);

  // Answering No while taking over the common settings requests a restart and removes the per-user
  // folder at once.
  user.replies = {UserPort::Reply::No};
  ConfigSwitch(settings, user, ConfigSwitch::Folders::of(env), w->menuCommands()).click();
  EXPECT_EQ(restarts, 1);
  EXPECT_FALSE(QFileInfo::exists(perUser));
  w.reset(); // the program ends: the panel closes, the window goes

  // After the window and panel are gone, the common folder holds only its own ini with its
  // original bytes. The per-user folder was not written back, and no ini appeared in the app
  // folder.
  EXPECT_EQ(home.entries(QStringLiteral("xdg/Orvanti/Brisken(x64)")),
            QStringList{QStringLiteral("tessaly.ini")});
  EXPECT_EQ(home.read(QStringLiteral("xdg/Orvanti/Brisken(x64)/tessaly.ini")),
            QByteArray("[Condition]\nTheme=3\n"));
  EXPECT_FALSE(QFileInfo::exists(perUser));
  EXPECT_FALSE(QFileInfo::exists(env.exeDirPath + QStringLiteral("tessaly.ini")));
}

} // namespace
