#pragma once

// How the program meets the signals the system sends it. Plain C++; one
// source per system implements them (posix/ now).

namespace platform {

// A write beyond the file size limit or into a closed pipe then fails with
// an error the file services report (EFBIG, EPIPE) instead of ending the
// program without a word. Call first in main(), before any thread starts.
void reportWriteLimitsAsErrors();

// From the first call on, each SIGTERM writes one byte into a pipe instead of
// ending the program; returns the pipe's read end (non-blocking), or -1 when
// there is none. The same end on every call.
int termRequests();
// Reads what the pipe holds, so that it does not signal again for the same
// requests.
void drainTermRequests(int fd);

} // namespace platform
