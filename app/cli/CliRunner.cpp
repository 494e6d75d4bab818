#include "CliRunner.h"

#include "ConsolePropertyCheck.h"
#include "ConsoleUserPort.h"
#include "DataFolders.h"
#include "DropDispatcher.h"
#include "IniStore.h"
#include "LanguageChoice.h"
#include "NamingContext.h"

#include <QFileInfo>
#include <QTextStream>

namespace {

constexpr int ExitUsage = 2;

int usageError(QTextStream& err, const QString& reason) {
  err << "tessaly-cli: " << reason << '\n';
  return ExitUsage;
}

// The settings as the desktop program finds them at start, or those of the
// folder given on the command line.
bool locateSettings(TDropSettings& settings, const CliOptions& options, QString& error,
                    std::optional<int>& languageChoice) {
  DataFolders::Environment env = DataFolders::Environment::ofProcess();
  if (options.configDir.isEmpty()) {
    DataFolders::resolve(settings, env);
    // The desktop program's interface language, with its lists and messages.
    languageChoice = LanguageChoice(LanguageChoice::storeFileFor(DataFolders::perUserFolder(env)),
                                    env.exeDirPath + QStringLiteral("tessaly"))
                         .read();
    return true;
  }
  const QFileInfo dir(options.configDir);
  if (!dir.isDir() || !dir.isReadable()) {
    error = QStringLiteral("cannot read the settings folder %1").arg(options.configDir);
    return false;
  }
  settings.ExeDirPath = env.exeDirPath;
  DataFolders::use(settings, options.configDir);
  return true;
}

} // namespace

int runCli(const CliOptions& options, QTextStream& out, QTextStream& err) {
  TDropSettings settings;
  QString error;
  std::optional<int> languageChoice;
  if (!locateSettings(settings, options, error, languageChoice))
    return usageError(err, error);
  IniStore(settings).load(languageChoice);

  if (!DropDispatcher::zoneHasChoice(settings, options.zone))
    return usageError(
        err, QStringLiteral("zone %1 has nothing chosen in the settings").arg(options.zone));

  ConsoleUserPort user(err);
  ConsolePropertyCheck property(settings, user, out, ReportReaders::standard());
  NamingContext context{settings, user, property};
  if (options.now)
    context.clock = fixedClock(*options.now);

  DropDispatcher dispatcher(context);
  dispatcher.zoneEntered(options.zone);
  dispatcher.drop(options.paths);
  out.flush();
  return user.shown() > 0 ? 1 : 0;
}
