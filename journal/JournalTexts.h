#pragma once

#include "DropEntry.h"
#include "DropJournal.h"
#include "UndoReport.h"

#include <QString>

// What the journal tells the user, in the language of LangNum (0 Japanese,
// any other value English).
namespace JournalTexts {

QString stepKind(StepKind kind, int langNum);
// A name with its control characters written as JSON writes them: it can
// neither break a line nor command a terminal.
QString printable(const QString& name);
// The items of a drop by the first one's name and how many more there were;
// their number alone where the first is unknown.
QString items(const DropEntry& drop, int langNum);
QString source(DropSource source, int langNum);
// What became of a step at an undo; empty while no undo was tried.
QString outcome(const StepEntry& step, int langNum);
// Local date and time, to the second.
QString time(qint64 atMs);
// One line about a drop: id, time, zone, where it came from, its items, and
// whether it was undone.
QString dropLine(const DropEntry& drop, int langNum);
// When the drop was undone and how much of it; empty while no undo was tried.
QString undoState(const DropEntry& drop, int langNum);
// One line about a step: what it did, and what became of it at an undo.
QString stepLine(const StepEntry& step, int langNum);
// The same by file names, with the folder after them where the step stayed
// in one folder (as every step of the renaming zones does).
QString stepByName(const StepEntry& step, int langNum);
// The message shown after an undo.
QString report(const UndoReport& report, int langNum);
// Why the history cannot be shown or used.
QString unavailable(const QString& detail, int langNum);
// The one warning of a session whose journal cannot be written.
QString warning(const QString& detail, int langNum);
// What the user is told of the journal: the warning above, or that a
// damaged journal was set aside and a new one begun.
QString warning(const JournalWarning& warning, int langNum);

} // namespace JournalTexts
