#include "DataCopy.h"

#include "LastError.h"
#include "SystemCalls.h"

#include <unistd.h>

#include <memory>
#include <optional>

namespace platform::posix {

namespace {

bool copyRangeUnsupported(int err) {
  return err == EXDEV || err == EINVAL || err == ENOSYS || err == EOPNOTSUPP || err == EBADF;
}

Result copyByReadWrite(int src, int dst) {
  constexpr size_t kChunk = 256 * 1024;
  const auto buffer = std::make_unique<char[]>(kChunk);
  return readChunks(src, buffer.get(), kChunk,
                    [dst](const char* data, size_t size) { return writeAll(dst, data, size); });
}

enum class RangeCopy { Done, Unsupported, Failed };

// Copies what the file held when it was opened, the size its kept times
// belong to; a file that grows meanwhile is not chased.
RangeCopy copyByRange(int src, int dst, off_t size, Result& result) {
  constexpr size_t kChunk = size_t(1) << 30;
  bool first = true;
  off_t copied = 0;
  for (;;) {
    const ssize_t n = sys::copy_file_range(src, dst, kChunk);
    if (n > 0) {
      first = false;
      copied += n;
      if (size > 0 && copied >= size)
        return RangeCopy::Done;
      continue;
    }
    if (n == 0) {
      // Some pseudo file systems answer 0 at once for files that have data.
      return first && size > 0 ? RangeCopy::Unsupported : RangeCopy::Done;
    }
    if (errno == EINTR)
      continue;
    if (first && copyRangeUnsupported(errno))
      return RangeCopy::Unsupported;
    result = lastError();
    return RangeCopy::Failed;
  }
}

// A file system that cannot share extents answers so for every file: the
// last such one is remembered, so a folder backup asks once, not per file.
bool cloneData(int src, int dst, dev_t dstDevice) {
  thread_local std::optional<dev_t> noClone;
  if (noClone == dstDevice)
    return false;
  if (sys::cloneFile(src, dst) == 0)
    return true;
  if (errno == EOPNOTSUPP || errno == ENOTTY || errno == ENOSYS)
    noClone = dstDevice;
  return false;
}

Result copyData(int src, int dst, off_t size, dev_t dstDevice) {
  if (cloneData(src, dst, dstDevice))
    return {};
  Result result;
  switch (copyByRange(src, dst, size, result)) {
  case RangeCopy::Done:
    return {};
  case RangeCopy::Failed:
    return result;
  case RangeCopy::Unsupported:
    break;
  }
  return copyByReadWrite(src, dst);
}

mode_t keptMode(const struct stat& st) {
  // Set-user and set-group bits only survive on a copy we would own anyway.
  if ((st.st_mode & (S_ISUID | S_ISGID)) == 0)
    return st.st_mode & 07777;
  return st.st_mode & (st.st_uid == ::geteuid() ? 07777 : 01777);
}

// What a file system answers that keeps no Unix modes or times (vfat, some
// network shares): the data is what counts there.
bool notKeptHere(int err) {
  return err == EPERM || err == EOPNOTSUPP || err == ENOSYS;
}

// Any other failure (an I/O error) fails the copy: a backup must not carry
// another mode or time than its original without a word.
Result keepModeAndTimes(int dst, const struct stat& st, mode_t givenMode) {
  const mode_t kept = keptMode(st);
  if ((givenMode & 07777) != kept && sys::fchmod(dst, kept) != 0 && !notKeptHere(errno))
    return lastError();
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  if (sys::futimens(dst, times) != 0 && !notKeptHere(errno))
    return lastError();
  return {};
}

} // namespace

mode_t creationMode(const struct stat& st) {
  return st.st_mode & 0777;
}

Result fillCopy(int src, int dst, const struct stat& st, const Created& made) {
  Result r = copyData(src, dst, st.st_size, made.dev);
  if (r)
    r = keepModeAndTimes(dst, st, made.mode);
  return r;
}

Result fillAndClose(int src, Fd& dst, const struct stat& st, const Created& made) {
  Result r = fillCopy(src, dst.get(), st, made);
  if (dst.close() != 0)
    keepFirst(r, lastError());
  return r;
}

Result openCopySource(PathRef path, struct stat& st, Fd& fd) {
  if (S_ISDIR(st.st_mode))
    return Result::fromErrno(EISDIR);
  if (!S_ISREG(st.st_mode))
    return Result::fromErrno(ENOTSUP);
  fd = Fd(sys::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
  if (!fd.valid())
    return lastError();
  if (sys::fstat(fd.get(), &st) != 0)
    return lastError();
  if (!S_ISREG(st.st_mode))
    return Result::fromErrno(ENOTSUP);
  return {};
}

} // namespace platform::posix
