#pragma once

#include "UndoReport.h"

#include <optional>

class DropJournal;
class UserPort;

// An undo the user asked for, with its outcome shown: a message when every
// step was undone or nothing was left to undo, an error box otherwise (the
// steps that could not be undone, with their reasons, or why no undo was
// possible).
namespace UndoCommand {

UndoReport run(DropJournal& journal, UserPort& user, int langNum,
               std::optional<qint64> id = std::nullopt);

} // namespace UndoCommand
