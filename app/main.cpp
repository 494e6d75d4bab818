#include "AppIcon.h"
#include "DataFolders.h"
#include "FirstPaintProbe.h"
#include "GuiUserPort.h"
#include "IniAppStore.h"
#include "IniPanelStore.h"
#include "LanguageChoice.h"
#include "MenuServices.h"
#include "PanelStoreGate.h"
#include "PlaceProbe.h"
#include "PropertyChecker.h"
#include "ReportReaders.h"
#include "Restart.h"
#include "SingleInstance.h"
#include "TDropSettings.h"
#include "TFPrptyFrm.h"
#include "TFrmDrpMain.h"

#include <QApplication>
#include <QMessageBox>
#include <QTranslator>

namespace {

int startFailure() {
  QMessageBox::critical(nullptr, GuiUserPort::title(),
                        QStringLiteral("プログラムを起動できません。"));
  return 1;
}

} // namespace

int main(int argc, char* argv[]) {
  // Before the application object exists, so that a second start ends at once.
  SingleInstance instance(SingleInstance::defaultFolder());
  const SingleInstance::Outcome outcome =
      instance.claim(Restart::requested(argc, argv) ? Restart::kWaitForLockMs : 0);
  if (outcome == SingleInstance::Outcome::OtherRunning)
    return 0;

  QApplication app(argc, argv);
  if (outcome == SingleInstance::Outcome::Failed)
    return startFailure();
  app.setApplicationName(QStringLiteral("tessaly"));
  app.setWindowIcon(AppIcon::icon());
  // The program lives on in the tray while no window is shown.
  app.setQuitOnLastWindowClosed(false);
  FirstPaintProbe::installIfAsked();
  PlaceProbe::installIfAsked();

  TDropSettings settings;
  const DataFolders::Environment folders = DataFolders::Environment::ofProcess();
  const LanguageChoice language(LanguageChoice::storeFileFor(DataFolders::perUserFolder(folders)),
                                QCoreApplication::applicationFilePath());
  IniAppStore store(folders, language);
  IniPanelStore iniPanelStore(settings);
  PanelStoreGate panelStore(iniPanelStore, settings);
  GuiUserPort user(settings);
  QTranslator english;
  const auto applyLanguage = [&app, &english](int langNum) {
    // Any other value than 1 keeps the Japanese interface texts.
    if (langNum == 1 && english.load(QStringLiteral(":/i18n/tessaly_en.qm")))
      app.installTranslator(&english);
  };
  DesktopServices services{settings,
                           store,
                           panelStore,
                           user,
                           user,
                           PanelEnvironment::fromSystem(),
                           TrayIcon::fromSystem(),
                           applyLanguage,
                           [&settings, &user]() -> std::unique_ptr<PropertyCheckPort> {
                             return std::make_unique<PropertyChecker>(settings, user,
                                                                      ReportReaders::standard());
                           },
                           [&user] { user.endProgress(); }};
  // Listening before the window is made: its start-up may wait for the user
  // (a hint box), and a second start meanwhile must not be refused.
  instance.listen();
  TFrmDrpMain window(services, MenuServices{language, ConfigSwitch::Folders::of(folders), {}});
  QObject::connect(&window, &TFrmDrpMain::programEnded, &app, &QCoreApplication::quit,
                   Qt::QueuedConnection);
  QObject::connect(
      &window, &TFrmDrpMain::restartRequested, &app,
      [&instance] {
        instance.release();
        if (!Restart::startNewInstance())
          qWarning("tessaly: the program could not be started again");
        // exit() rather than quit(): no window gets a close event, so no
        // close question and no save at close.
        QCoreApplication::exit(0);
      },
      Qt::QueuedConnection);
  window.startUp();
  instance.setComeForward([&window] { window.comeForward(); });
  return app.exec();
}
