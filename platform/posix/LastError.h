#pragma once

#include "FileOps.h"

#include <cerrno>

namespace platform::posix {

inline Result lastError() {
  return Result::fromErrno(errno);
}

// Keeps the first error of a series of steps that all run.
inline void keepFirst(Result& first, const Result& next) {
  if (first.ok() && !next.ok())
    first = next;
}

} // namespace platform::posix
