#include "CliJournal.h"

#include "DropJournal.h"
#include "HistoryJson.h"
#include "JournalLocation.h"
#include "JournalTexts.h"

#include <QJsonDocument>
#include <QTextStream>

namespace CliJournal {

namespace {

QString consoleText(QString text) {
  return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

std::unique_ptr<DropJournal> openJournal(QTextStream& err, int langNum) {
  return std::make_unique<DropJournal>(
      JournalLocation::file(), DropSource::CommandLine,
      [&err, langNum](const JournalWarning& warning) {
        err << "tessaly-cli: " << consoleText(JournalTexts::warning(warning, langNum)) << '\n';
        err.flush();
      });
}

void writeText(const DropEntry& drop, const QList<StepEntry>& steps, int langNum,
               QTextStream& out) {
  out << JournalTexts::dropLine(drop, langNum) << '\n';
  for (StepEntry step : steps) {
    step.source = JournalTexts::printable(step.source);
    step.result = JournalTexts::printable(step.result);
    out << "  " << JournalTexts::stepLine(step, langNum) << '\n';
  }
}

} // namespace

std::unique_ptr<DropJournal> forDrops(int langNum, QTextStream& err) {
  return openJournal(err, langNum);
}

int undo(const CliOptions& options, int langNum, QTextStream& out, QTextStream& err) {
  const auto journal = openJournal(err, langNum);
  const UndoReport report = journal->undo(options.undoId);
  const QString text = consoleText(JournalTexts::report(report, langNum));
  if (report.complete()) {
    out << text << '\n';
    return 0;
  }
  err << text << '\n';
  return 1;
}

int history(const CliOptions& options, int langNum, QTextStream& out, QTextStream& err) {
  const auto journal = openJournal(err, langNum);
  JournalStore* store = journal->store();
  const auto drops = store ? store->latest(JournalStore::kListedDrops) : std::nullopt;
  if (!drops) {
    const QString detail = store ? store->error() : journal->error();
    err << consoleText(JournalTexts::unavailable(detail, langNum)) << '\n';
    return 1;
  }
  if (options.json)
    out << "[";
  bool first = true;
  QString unreadable;
  for (const DropEntry& drop : *drops) {
    // A drop whose steps cannot be read is still listed, without them; the
    // history then ends with the reason and an exit status of 1.
    const std::optional<QList<StepEntry>> read = store->stepsOf(drop.id);
    if (!read && unreadable.isEmpty())
      unreadable = store->error();
    const QList<StepEntry> steps = read.value_or(QList<StepEntry>());
    if (options.json) {
      out << (first ? "\n" : ",\n")
          << QJsonDocument(HistoryJson::drop(drop, steps)).toJson(QJsonDocument::Compact);
    } else {
      writeText(drop, steps, langNum, out);
    }
    first = false;
  }
  if (options.json)
    out << (first ? "]\n" : "\n]\n");
  if (unreadable.isEmpty())
    return 0;
  err << consoleText(JournalTexts::unavailable(unreadable, langNum)) << '\n';
  return 1;
}

} // namespace CliJournal
