#include "FileOps.h"

#include "Fd.h"
#include "LastError.h"
#include "OwnFiles.h"
#include "ReplaceGuard.h"
#include "SystemCalls.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

namespace platform {

using namespace posix;

// --- whole files --------------------------------------------------------------

Result readFile(PathRef path, std::string& content) {
  content.clear();
  Fd fd(sys::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid())
    return lastError();
  struct stat st {};
  if (sys::fstat(fd.get(), &st) == 0 && st.st_size > 0)
    content.reserve(size_t(st.st_size));
  char buffer[64 * 1024];
  return readChunks(fd.get(), buffer, sizeof buffer, [&content](const char* data, size_t size) {
    content.append(data, size);
    return Result{};
  });
}

Result readRegularFile(PathRef path, size_t maxSize, std::string& content) {
  content.clear();
  Fd fd;
  uint64_t size = 0;
  if (Result r = openRegularFile(path, maxSize, fd, size); !r)
    return r;
  // One byte more than the size shows a file that grew meanwhile.
  content.resize(size_t(size) + 1);
  size_t got = 0;
  while (got < content.size()) {
    const size_t wanted = content.size() - got;
    const ssize_t n = sys::read(fd.get(), content.data() + got, wanted);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return lastError();
    }
    got += size_t(n);
    // A regular file reads short only at its end.
    if (size_t(n) < wanted)
      break;
  }
  if (got > maxSize)
    return Result::fromErrno(EFBIG);
  content.resize(got);
  return {};
}

namespace {

// Whether a file is at the path. Only its absence is an answer: a file that
// could not be looked at would be replaced without its mode.
Result lookAt(PathRef path, struct stat& st, bool& there) {
  there = sys::lstat(path.c_str(), &st) == 0;
  return there || errno == ENOENT ? Result{} : lastError();
}

// Writes the content under a hidden name beside the target, with the mode
// given or exactly that of the file it replaces, makes it last, and only
// then gives it the target's name.
Result writeAndPublish(PathRef target, mode_t mode, const struct stat* replaced,
                       std::string_view content, Publish how) {
  const fs::path folder = folderOf(target);
  Fd fd;
  fs::path temporary;
  Created made;
  if (Result r = createTemporary(folder, mode, fd, temporary, made); !r)
    return r;
  Result r = writeAll(fd.get(), content.data(), content.size());
  if (r && replaced && sys::fchmod(fd.get(), replaced->st_mode & 07777) != 0)
    r = lastError();
  if (r && sys::fsync(fd.get()) != 0)
    r = lastError();
  if (fd.close() != 0)
    keepFirst(r, lastError());
  if (r)
    r = publish(temporary, target, how);
  if (!r) {
    removeOwn(temporary, made);
    return r;
  }
  syncFolder(folder);
  return {};
}

} // namespace

Result writeFileAtomic(PathRef path, std::string_view content) {
  fs::path target(path.c_str());
  struct stat old {};
  bool replacing = false;
  if (Result r = lookAt(path, old, replacing); !r)
    return r;
  // A link at the path (a managed dot-file) keeps pointing at the new content;
  // one that leads nowhere is not replaced by a file.
  if (replacing && S_ISLNK(old.st_mode)) {
    char* real = sys::realpath(path.c_str());
    if (!real)
      return lastError();
    target = real;
    ::free(real);
    if (Result r = lookAt(target, old, replacing); !r)
      return r;
  }
  if (replacing && S_ISDIR(old.st_mode))
    return Result::fromErrno(EISDIR);
  if (replacing) {
    if (Result r = refuseUnwritable(target); !r)
      return r;
  }

  return writeAndPublish(target, 0666, replacing ? &old : nullptr, content, Publish::Replace);
}

Result writeFileNoReplace(PathRef path, std::string_view content, unsigned mode) {
  return writeAndPublish(path, mode_t(mode & 07777), nullptr, content, Publish::NoReplace);
}

} // namespace platform
