#pragma once

#include "CliOptions.h"

#include <memory>

class DropJournal;
class QTextStream;

// The journal of drops as the command line uses it: recording its drops,
// undoing a drop and listing the history. Texts follow LangNum.
namespace CliJournal {

// The journal for this run's drops. A journal that cannot be written is
// named once on standard error and changes no exit status.
std::unique_ptr<DropJournal> forDrops(int langNum, QTextStream& err);
// Exit status 0 when every step of the drop was undone, else 1.
int undo(const CliOptions& options, int langNum, QTextStream& out, QTextStream& err);
// The last drops, newest first, each with its steps; as text or JSON.
int history(const CliOptions& options, int langNum, QTextStream& out, QTextStream& err);

} // namespace CliJournal
