#pragma once

// Services for child processes that must not outlive the program. Plain C++;
// one source per system implements them (posix/ now).

namespace platform {

// The id of this process.
int currentProcessId();

// Runs in a freshly started child before it becomes the new program, and
// makes only calls that are safe there. The kernel then kills the child when
// the thread that started it ends, also when the program crashes or is
// killed; a child whose parent (parentPid) is already gone ends at once.
// Start such children from the main thread: another thread may end early.
void killWhenParentEnds(int parentPid);

// Also in a freshly started child: makes it the leader of a process group of
// its own, so that whatever it starts can be ended with it.
void leadOwnProcessGroup();

enum class EndSignal { Ask, Force };
// Sends the signal to every process of the group led by leaderPid; false
// when none is left.
bool signalProcessGroup(int leaderPid, EndSignal signal);

// Whether the locale of that name is installed and its character type is
// UTF-8 ("" is the one the environment names).
bool utf8CharacterType(const char* localeName);

} // namespace platform
