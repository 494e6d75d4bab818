#pragma once

// How the program meets the signals the system sends it. Plain C++; one
// source per system implements them (posix/ now).

namespace platform {

// A write beyond the file size limit or into a closed pipe then fails with
// an error the file services report (EFBIG, EPIPE) instead of ending the
// program without a word. Call first in main(), before any thread starts.
void reportWriteLimitsAsErrors();

} // namespace platform
