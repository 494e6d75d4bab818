#pragma once

#include "Fd.h"
#include "FileOps.h"
#include "OwnFiles.h"

#include <sys/stat.h>

// The content and attributes of a copy of a regular file.
namespace platform::posix {

// A copy starts with the permission bits of its source; set-id bits would not
// survive the writes, so they come afterwards, as do bits the umask took.
mode_t creationMode(const struct stat& st);

// Opens a regular file to copy from; anything else (a FIFO, a device) is
// refused before it could block or have side effects. The status becomes
// that of the file opened.
Result openCopySource(PathRef path, struct stat& st, Fd& fd);

// Copies the data (a clone, a range copy, or reads and writes, whichever the
// file systems allow) and keeps the mode bits and times. Both descriptors
// stand at offset 0 when this starts.
Result fillCopy(int src, int dst, const struct stat& st, const Created& made);
// Fills the copy and closes it: a delayed write failure shows up only there.
Result fillAndClose(int src, Fd& dst, const struct stat& st, const Created& made);

} // namespace platform::posix
