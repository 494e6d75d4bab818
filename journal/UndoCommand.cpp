#include "UndoCommand.h"

#include "DropJournal.h"
#include "JournalTexts.h"
#include "UserPort.h"

namespace UndoCommand {

UndoReport run(DropJournal& journal, UserPort& user, int langNum, std::optional<qint64> id) {
  const UndoReport report = journal.undo(id);
  const QString text = JournalTexts::report(report, langNum);
  const bool fine = report.outcomesKept && (report.status == UndoReport::Status::Done ||
                                            report.status == UndoReport::Status::NothingToUndo);
  if (fine)
    user.message(text);
  else
    user.errorMessage(text);
  return report;
}

} // namespace UndoCommand
