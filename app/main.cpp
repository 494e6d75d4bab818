#include "AppIcon.h"
#include "BundleProbe.h"
#include "CleanHandOver.h"
#include "DataFolders.h"
#include "DropJournal.h"
#include "FirstPaintProbe.h"
#include "GuiUserPort.h"
#include "IniAppStore.h"
#include "IniPanelStore.h"
#include "JournalLocation.h"
#include "JournalTexts.h"
#include "LanguageChoice.h"
#include "LaunchArguments.h"
#include "MenuServices.h"
#include "PanelStoreGate.h"
#include "PlaceProbe.h"
#include "PlatformChoice.h"
#include "PlatformProbe.h"
#include "ProcessSignals.h"
#include "PropertyChecker.h"
#include "ReportReaders.h"
#include "Restart.h"
#include "SessionEnd.h"
#include "ShotProbe.h"
#include "SingleInstance.h"
#include "TDropSettings.h"
#include "TFPrptyFrm.h"
#include "TFrmDrpMain.h"
#include "ZoneHandOver.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <vector>

namespace {

int startFailure() {
  QMessageBox::critical(nullptr, GuiUserPort::title(),
                        QStringLiteral("プログラムを起動できません。"));
  return 1;
}

// Qt reads its options anywhere on the line it gets, "--" or not: it gets
// only those before the zone run, never a path. The platform options are
// kept in `storage`, which must outlive the application object.
std::vector<char*> toolkitArguments(int argc, char* argv[], QByteArrayList& storage) {
  QByteArrayList arguments;
  for (int i = 1; i < argc; ++i)
    arguments << QByteArray(argv[i]);
  const int count = 1 + LaunchArguments::toolkitArgumentCount(arguments);
  std::vector<char*> kept(argv, argv + count);
  storage = PlatformChoice::toolkitOptions(arguments.mid(0, count - 1),
                                           PlatformChoice::Environment::ofProcess());
  for (QByteArray& option : storage)
    kept.push_back(option.data());
  kept.push_back(nullptr);
  return kept;
}

} // namespace

int main(int argc, char* argv[]) {
  platform::reportWriteLimitsAsErrors();
  const LaunchArguments launch = LaunchArguments::parse(argc, argv);
  if (launch.help) {
    std::fputs(qPrintable(LaunchArguments::usage()), stdout);
    return 0;
  }
  if (!launch.error.isEmpty()) {
    std::fprintf(stderr, "tessaly: %s\nTry 'tessaly --help'.\n", qPrintable(launch.error));
    return 2;
  }
  // Before the application object exists, so that a second start ends at once.
  SingleInstance instance(SingleInstance::defaultFolder());
  const SingleInstance::Outcome outcome =
      instance.claim(Restart::requested(argc, argv) ? Restart::kWaitForLockMs : 0,
                     launch.request ? launch.request->encode() : QByteArray());
  if (outcome == SingleInstance::Outcome::OtherRunning)
    return 0;
  // From here on a SIGTERM waits in a pipe for the window to end as a close
  // does; a later start that only hands over still ends by it at once.
  platform::termRequests();

  QByteArrayList platformOptions;
  std::vector<char*> toolkitArgv = toolkitArguments(argc, argv, platformOptions);
  int toolkitArgc = int(toolkitArgv.size()) - 1;
  QApplication app(toolkitArgc, toolkitArgv.data());
  if (outcome == SingleInstance::Outcome::Failed)
    return startFailure();
  app.setApplicationName(QStringLiteral("tessaly"));
  app.setDesktopFileName(QStringLiteral("org.example.tessaly"));
  app.setWindowIcon(AppIcon::icon());
  // The program lives on in the tray while no window is shown.
  app.setQuitOnLastWindowClosed(false);
  FirstPaintProbe::installIfAsked();
  PlaceProbe::installIfAsked();
  PlatformProbe::reportIfAsked();
  ShotProbe::installIfAsked();

  TDropSettings settings;
  const DataFolders::Environment folders = DataFolders::Environment::ofProcess();
  const LanguageChoice language(LanguageChoice::storeFileFor(DataFolders::perUserFolder(folders)),
                                QCoreApplication::applicationFilePath());
  GuiUserPort user(settings);
  IniAppStore store(folders, language, &user);
  IniPanelStore iniPanelStore(settings);
  PanelStoreGate panelStore(iniPanelStore, settings,
                            [&store](TDropSettings& s) { return store.allowSave(s); });
  // Shown once the drop that met the journal's failure is over.
  DropJournal journal(JournalLocation::file(), DropSource::Panel,
                      [&user, &settings](const JournalWarning& warning) {
                        const QString text = JournalTexts::warning(warning, settings.LangNum);
                        QTimer::singleShot(0, qApp, [&user, text] { user.warningMessage(text); });
                      });
  // Each clean copy is kept in the journal, so that an undo takes it to the trash.
  const CleanMaker cleaner{[](const CleanRequest& request, DropRecorder& recorder) {
                             return makeCleanCopy(request, recorder);
                           },
                           &journal.recorder()};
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
                           [&settings, &user, &cleaner]() -> std::unique_ptr<PropertyCheckPort> {
                             return std::make_unique<PropertyChecker>(
                                 settings, user, ReportReaders::standard(), cleaner);
                           },
                           [&user] { user.endProgress(); },
                           &journal};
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
  SessionEnd sessionEnd([&window] { window.endSession(); });
  BundleProbe::reportIfAsked(settings.HelpFilePath, ConfigSwitch::Folders::of(folders).initial,
                             window.windowTitle());
  ZoneHandOver zoneRuns(settings, user, window.dropPort());
  CleanHandOver cleanRuns(settings, user, cleaner);
  const auto run = [&zoneRuns, &cleanRuns](const ZoneRequest& request) {
    if (request.clean)
      cleanRuns.run(request.paths);
    else
      zoneRuns.run(request.zone, request.paths);
  };
  const auto answer = [&window, &run](const QByteArray& message) {
    if (message.isEmpty())
      window.comeForward();
    else if (const auto request = ZoneRequest::decode(message))
      run(*request);
  };
  instance.setHandler(answer);
  if (launch.request) {
    // Once the program runs, as a later start's request would.
    QTimer::singleShot(0, &window, [&run, &launch] { run(*launch.request); });
  }
  return app.exec();
}
