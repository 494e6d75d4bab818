#pragma once

#include <QtGlobal>

#include <functional>

class UserPort;

// Milliseconds of a clock that never goes back.
using MonotonicMs = std::function<qint64()>;
MonotonicMs steadyMs();

// Lets pending user-interface events run until more than the given time has
// passed. The caller's code waits; event handlers run meanwhile.
void ProcessWait(UserPort& user, int milliseconds, const MonotonicMs& now = steadyMs());
