#include "CleanCommand.h"

#include "CleanCopy.h"
#include "CleanReport.h"
#include "CleanSession.h"
#include "CliJournal.h"
#include "CliSettings.h"
#include "DropJournal.h"
#include "LargeFiles.h"
#include "TDropSettings.h"
#include "UndecodableNames.h"

#include <QTextStream>

namespace CleanCommand {

namespace {

constexpr int ExitClean = 0;
constexpr int ExitNotClean = 1;
constexpr int ExitUsage = 2;

} // namespace

int run(const CliOptions& options, QTextStream& out, QTextStream& err,
        const WriterLookup& writerFor) {
  TDropSettings settings;
  QString error;
  if (!CliSettings::load(settings, options.configDir, error)) {
    err << "tessaly-cli: " << error << '\n';
    return ExitUsage;
  }
  const int langNum = settings.LangNum;
  bool allClean = options.leftAlone.isEmpty();
  if (!allClean)
    err << UndecodableNames::message(options.leftAlone, langNum) << '\n';

  platform::keepFreedMemory();
  const auto journal = CliJournal::forDrops(langNum, err);
  DropRecorder& recorder = journal->recorder();
  QList<CleanOutcome> outcomes;
  const CleanSession session;
  recorder.dropStarted(kCleanCopyZone, options.paths.size());
  QList<CleanRequest> requests;
  for (const QString& path : options.paths)
    requests.append({path, options.clean, settings.Clean_Suffix});
  makeCleanCopies(requests, writerFor, recorder, [&](const CleanOutcome& outcome) {
    allClean = allClean && outcome.proven();
    if (!options.json)
      CleanReport::writeText(outcome, langNum, out, err);
    outcomes.append(outcome);
  });
  recorder.dropEnded();
  journal->flush();
  if (options.json)
    out << QString::fromUtf8(CleanReport::json(outcomes));
  out.flush();
  return allClean ? ExitClean : ExitNotClean;
}

} // namespace CleanCommand
