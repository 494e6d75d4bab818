/*
 * Turns one journal drop and its steps into the JSON object of the command line's history. drop
 * fills the top-level fields and stepOf fills each step. undoOf and undoStateOf give null while no
 * undo was tried. Times go through isoTime, and each enum goes through a switch to a fixed name; a
 * value outside the listed enumerators gives an empty string.
 */
#include "HistoryJson.h"

#include <QDateTime>
#include <QJsonArray>

namespace HistoryJson {

namespace {

QString isoTime(qint64 atMs) {
  const QDateTime local = QDateTime::fromMSecsSinceEpoch(atMs);
  // Converting to a fixed offset equal to the local one makes the text end with that offset, such
  // as +09:00, rather than carrying no zone.
  return local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

QString kindName(StepKind kind) {
  switch (kind) {
  case StepKind::Rename:
    return QStringLiteral("rename");
  case StepKind::Copy:
    return QStringLiteral("copy");
  case StepKind::Replace:
    return QStringLiteral("replace");
  case StepKind::ReplaceRename:
    return QStringLiteral("replace_and_remove");
  case StepKind::FolderBackup:
    return QStringLiteral("folder_backup");
  }
  // Reached only for a value outside the listed enumerators.
  return QString();
}

QString outcomeName(UndoOutcome outcome) {
  switch (outcome) {
  case UndoOutcome::NotTried:
    // NotTried has no name here: undoOf returns null before asking for one.
    break;
  case UndoOutcome::Undone:
    return QStringLiteral("undone");
  case UndoOutcome::ResultMissing:
    return QStringLiteral("result_missing");
  case UndoOutcome::ResultChanged:
    return QStringLiteral("result_changed");
  case UndoOutcome::NameTaken:
    return QStringLiteral("old_name_taken");
  case UndoOutcome::CannotRestore:
    return QStringLiteral("cannot_restore");
  case UndoOutcome::Failed:
    return QStringLiteral("failed");
  }
  return QString();
}

QJsonValue undoOf(const StepEntry& step) {
  if (step.undo == UndoOutcome::NotTried)
    return QJsonValue::Null;
  QJsonObject undo{{QStringLiteral("outcome"), outcomeName(step.undo)}};
  if (!step.undoDetail.isEmpty())
    undo.insert(QStringLiteral("detail"), step.undoDetail);
  return undo;
}

// How far the drop's undo went; null while none was tried.
QJsonValue undoStateOf(const DropEntry& drop) {
  // This is checked before undoInterrupted, so a drop with no undo time gives null whatever that
  // flag says.
  if (!drop.undoneAtMs)
    return QJsonValue::Null;
  if (drop.undoInterrupted)
    return QStringLiteral("interrupted");
  // A journal that could not keep the outcome knows only that the undo ran.
  const qint64 undone = drop.undoneSteps.value_or(drop.stepCount);
  // With stepCount 4, an undoneSteps of 4 gives "undone", 0 gives "not_undone" and 2 gives
  // "partly_undone". No count at all is taken as 4 and gives "undone".
  return undone >= drop.stepCount ? QStringLiteral("undone")
         : undone == 0            ? QStringLiteral("not_undone")
                                  : QStringLiteral("partly_undone");
}

QJsonObject stepOf(const StepEntry& step) {
  return {{QStringLiteral("kind"), kindName(step.kind)},
          {QStringLiteral("from"), step.source},
          {QStringLiteral("to"), step.result},
          {QStringLiteral("undo"), undoOf(step)}};
}

} // namespace

QJsonObject drop(const DropEntry& drop, const QList<StepEntry>& steps) {
  QJsonArray stepList;
  for (const StepEntry& step : steps)
    stepList.append(stepOf(step));
  return {{QStringLiteral("id"), drop.id},
          {QStringLiteral("time"), isoTime(drop.atMs)},
          {QStringLiteral("zone"), drop.zone},
          {QStringLiteral("source"), drop.source == DropSource::CommandLine
                                         ? QStringLiteral("command_line")
                                         : QStringLiteral("panel")},
          {QStringLiteral("items"), drop.items},
          {QStringLiteral("undone"),
           drop.undoneAtMs ? QJsonValue(isoTime(*drop.undoneAtMs)) : QJsonValue::Null},
          {QStringLiteral("undo_state"), undoStateOf(drop)},
          {QStringLiteral("steps"), stepList}};
}

} // namespace HistoryJson
