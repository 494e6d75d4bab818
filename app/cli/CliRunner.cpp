#include "CliRunner.h"

#include "CleanCommand.h"
#include "CliJournal.h"
#include "CliSettings.h"
#include "ConsolePropertyCheck.h"
#include "ConsoleUserPort.h"
#include "DropDispatcher.h"
#include "DropJournal.h"
#include "NamingContext.h"
#include "UndecodableNames.h"

#include <QTextStream>

namespace {

constexpr int ExitUsage = 2;

int usageError(QTextStream& err, const QString& reason) {
  err << "tessaly-cli: " << reason << '\n';
  return ExitUsage;
}

} // namespace

int runCli(const CliOptions& options, QTextStream& out, QTextStream& err) {
  if (options.action == CliOptions::Action::Clean)
    return CleanCommand::run(options, out, err);
  TDropSettings settings;
  QString error;
  if (!CliSettings::load(settings, options.configDir, error))
    return usageError(err, error);

  if (options.action == CliOptions::Action::Undo)
    return CliJournal::undo(options, settings.LangNum, out, err);
  if (options.action == CliOptions::Action::History)
    return CliJournal::history(options, settings.LangNum, out, err);

  if (!DropDispatcher::zoneHasChoice(settings, options.zone))
    return usageError(
        err, QStringLiteral("zone %1 has nothing chosen in the settings").arg(options.zone));

  ConsoleUserPort user(err);
  ConsolePropertyCheck property(settings, user, out, ReportReaders::standard());
  const auto journal = CliJournal::forDrops(settings.LangNum, err);
  NamingContext context{settings, user, property, systemClock(), journal->recorder()};
  if (options.now)
    context.clock = fixedClock(*options.now);

  if (!options.leftAlone.isEmpty())
    user.errorMessage(UndecodableNames::message(options.leftAlone, settings.LangNum));
  if (!options.paths.isEmpty()) {
    DropDispatcher dispatcher(context);
    dispatcher.zoneEntered(options.zone);
    dispatcher.drop(options.paths);
  }
  journal->flush();
  out.flush();
  return user.shown() > 0 ? 1 : 0;
}
