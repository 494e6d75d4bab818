#pragma once

#include <QString>

// Where the journal of drops lives: $XDG_STATE_HOME/tessaly/journal.sqlite,
// with ~/.local/state for a state home that is unset or not absolute.
namespace JournalLocation {

QString file();

} // namespace JournalLocation
