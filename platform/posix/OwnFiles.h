#pragma once

#include "Fd.h"
#include "FileOps.h"
#include "LastError.h"
#include "SystemCalls.h"

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

// The files the file services make themselves: hidden temporary files beside
// their target, and what is needed to remove only those.
namespace platform::posix {

fs::path folderOf(PathRef path);
// Twelve random letters and digits, for names no one else picks.
std::string randomSuffix();
// A fresh hidden name in the folder.
fs::path temporaryName(PathRef folder);

// A file we created: who it is, so that only it is ever removed, and the
// mode the system gave it.
struct Created {
  dev_t dev = 0;
  ino_t ino = 0;
  mode_t mode = 0;
};
Result createdAs(int fd, Created& made);

// Creates a new file under a fresh name in the folder; never opens an
// existing one. A file that cannot tell who it is could not be removed
// safely later: it is removed at once, and the creation fails.
Result createTemporary(PathRef folder, mode_t mode, Fd& fd, fs::path& made, Created& own);
// Removes the entry at the path only while it still is the file we made.
void removeOwn(PathRef path, Created own);

// Opens a regular file of at most maxSize bytes for reading; size receives
// its size. Anything else (a FIFO, a device, a folder) is refused with EINVAL
// without waiting on it, a larger file with EFBIG.
Result openRegularFile(PathRef path, std::uint64_t maxSize, Fd& fd, std::uint64_t& size);

// How a finished temporary file takes its target's name.
enum class Publish { NoReplace, Replace };
Result publish(const fs::path& temporary, PathRef to, Publish how);

Result writeAll(int fd, const char* data, size_t size);

// Reads the descriptor to its end through the buffer, handing each piece to
// take(data, size), which answers a Result.
template <class Take> Result readChunks(int fd, char* buffer, size_t size, Take&& take) {
  for (;;) {
    const ssize_t n = sys::read(fd, buffer, size);
    if (n == 0)
      return {};
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return lastError();
    }
    if (Result r = take(buffer, size_t(n)); !r)
      return r;
  }
}
// Flushes the folder so that a new name in it lasts; a failure there
// changes nothing.
void syncFolder(PathRef folder);

} // namespace platform::posix
