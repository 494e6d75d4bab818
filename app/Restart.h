#pragma once

#include <QStringList>

// ARestart without a script or a shell: the running program gives up its
// single-instance lock and starts the same executable detached; the new one
// is told to wait for the lock a while rather than hand over to the program
// that is ending.
namespace Restart {

inline constexpr char kFlag[] = "--after-restart";
inline constexpr int kWaitForLockMs = 10000;

// Whether this program was started by a restart.
bool requested(int argc, char** argv);
// The arguments for the new program: the flag, then this program's own
// arguments without it.
QStringList argumentsFor(const QStringList& ownArguments);
// Starts the new program; false when it could not be started.
bool startNewInstance();

} // namespace Restart
