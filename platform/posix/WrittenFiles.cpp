#include "FileOps.h"

#include "Fd.h"
#include "LastError.h"
#include "OwnFiles.h"
#include "SystemCalls.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

using namespace posix;

Result createHiddenFile(PathRef folder, std::string_view extension, std::string& made) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = temporaryName(folder).string();
    candidate.append(extension);
    Fd fd(sys::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (fd.valid()) {
      made = std::move(candidate);
      return {};
    }
    if (errno != EEXIST)
      return lastError();
  }
  return Result::fromErrno(EEXIST);
}

Result finishWrittenFile(PathRef path, unsigned mode) {
  // Read-only is enough for both: the mode belongs to the owner, and fsync
  // flushes the file whatever the descriptor may do.
  Fd fd(sys::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid())
    return lastError();
  struct stat st {};
  if (sys::fstat(fd.get(), &st) != 0)
    return lastError();
  if (!S_ISREG(st.st_mode))
    return Result::fromErrno(EINVAL);
  Result r;
  if (sys::fchmod(fd.get(), mode_t(mode & 0777)) != 0)
    r = lastError();
  if (r && sys::fsync(fd.get()) != 0)
    r = lastError();
  if (fd.close() != 0)
    keepFirst(r, lastError());
  return r;
}

Result publishWrittenFile(PathRef from, PathRef to) {
  if (Result r = renameNoReplace(from, to); !r)
    return r;
  syncFolder(folderOf(to));
  return {};
}

Result permissionsOf(PathRef path, unsigned& mode) {
  struct stat st {};
  if (sys::stat(path.c_str(), &st) != 0)
    return lastError();
  mode = unsigned(st.st_mode & 0777);
  return {};
}

} // namespace platform
