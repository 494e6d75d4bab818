/*
 * Helpers for files this code makes itself: random hidden names beside a target, exclusive
 * creation of a temporary file whose device, inode and mode are recorded in Created, and removal
 * that unlinks a path only while it still names that recorded file. Also opens a regular file
 * under a size limit, gives a finished temporary its final name, writes buffers out fully and
 * flushes folders.
 */
#include "OwnFiles.h"

#include "LastError.h"
#include "SystemCalls.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <random>
#include <string>

namespace platform::posix {

std::string randomSuffix() {
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  // One engine per thread, seeded once from random_device.
  thread_local std::mt19937_64 engine{std::random_device{}()};
  // sizeof counts the terminating null, so the range covers just the 36 letters and digits.
  std::uniform_int_distribution<size_t> pick(0, sizeof(kChars) - 2);
  std::string suffix(12, ' ');
  for (char& c : suffix)
    c = kChars[pick(engine)];
  return suffix;
}

fs::path folderOf(PathRef path) {
  fs::path parent = fs::path(path.c_str()).parent_path();
  // A bare name such as "a.txt" has an empty parent and so lies in the current folder.
  return parent.empty() ? fs::path(".") : parent;
}

fs::path temporaryName(PathRef folder) {
  return fs::path(folder.c_str()) / (".tessaly-" + randomSuffix());
}

Result openRegularFile(PathRef path, std::uint64_t maxSize, Fd& fd, std::uint64_t& size) {
  // Opening a FIFO without a writer would wait; a regular file ignores the flag.
  fd = Fd(sys::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.valid())
    return lastError();
  struct stat st {};
  if (sys::fstat(fd.get(), &st) != 0)
    return lastError();
  if (!S_ISREG(st.st_mode))
    return Result::fromErrno(EINVAL);
  size = std::uint64_t(st.st_size);
  // Not a regular file gives EINVAL; larger than maxSize gives EFBIG, with the size still
  // reported.
  return size > maxSize ? Result::fromErrno(EFBIG) : Result{};
}

Result createdAs(int fd, Created& made) {
  struct stat st {};
  if (sys::fstat(fd, &st) != 0)
    return lastError();
  made = {st.st_dev, st.st_ino, st.st_mode};
  return {};
}

Result createTemporary(PathRef folder, mode_t mode, Fd& fd, fs::path& made, Created& own) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate = temporaryName(folder);
    fd = Fd(
        sys::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode));
    if (fd.valid()) {
      // A file whose identity cannot be recorded could not be removed safely later, so it is
      // removed now.
      if (Result r = createdAs(fd.get(), own); !r) {
        fd.reset();
        sys::unlink(candidate.c_str());
        return r;
      }
      made = candidate;
      return {};
    }
    if (errno != EEXIST)
      return lastError();
  }
  return Result::fromErrno(EEXIST);
}

void removeOwn(PathRef path, Created own) {
  struct stat st {};
  // Something another process put under the name meanwhile has another device or inode and is left
  // alone.
  if (sys::lstat(path.c_str(), &st) == 0 && st.st_dev == own.dev && st.st_ino == own.ino)
    sys::unlink(path.c_str());
}

Result publish(const fs::path& temporary, PathRef to, Publish how) {
  if (how == Publish::NoReplace)
    return renameNoReplace(temporary, to);
  // rename() replaces whatever is at the target in one step.
  return sys::rename(temporary.c_str(), to.c_str()) == 0 ? Result{} : lastError();
}

Result writeAll(int fd, const char* data, size_t size) {
  // Short writes go on from where they stopped, and EINTR retries the same write.
  while (size > 0) {
    const ssize_t n = sys::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return lastError();
    }
    data += n;
    size -= size_t(n);
  }
  return {};
}

void syncFolder(PathRef folder) {
  Fd fd(sys::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // A failed flush is ignored.
  if (fd.valid() && sys::fsync(fd.get()) != 0) {
  }
}

} // namespace platform::posix
