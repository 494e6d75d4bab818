#pragma once

namespace platform {

// Lets the calling thread give way to the program's other threads (and
// other programs) when the processors are busy, without ever stopping it:
// for background work that must not slow down what the user waits for.
void lowerThisThreadPriority();

} // namespace platform
