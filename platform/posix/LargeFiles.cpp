/*
 * Reads a whole regular file into anonymous private memory held by a FileImage together with the
 * still-open descriptor, and writes a target from pieces that are either literal bytes or ranges
 * of that source. Ranges go through copy_file_range, falling back to reads and writes. The
 * target's writeback is started stretch by stretch as it is copied. It also tunes malloc to keep
 * freed memory and flushes a folder's entries to disk.
 */
#include "LargeFiles.h"

#include "Fd.h"
#include "LastError.h"
#include "OwnFiles.h"
#include "SystemCalls.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

namespace platform {

using namespace posix;

namespace {

// 2 MiB, the unit a large file's mapping is rounded to.
constexpr std::size_t kLargePage = std::size_t(2) << 20;

Result readAll(int fd, char* into, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = sys::read(fd, into + got, size - got);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      return lastError();
    if (n == 0)
      return Result::fromErrno(EIO); // shrank while read
    got += std::size_t(n);
  }
  return {};
}

bool rangeUnsupported(int err) {
  return err == EXDEV || err == EINVAL || err == ENOSYS || err == EOPNOTSUPP || err == EBADF;
}

Result copyByReading(int src, int dst, std::uint64_t length) {
  constexpr std::size_t kChunk = 256 * 1024;
  const auto buffer = std::make_unique<char[]>(kChunk);
  while (length > 0) {
    // The last read is shorter: 300 KiB left with 256 KiB chunks gives 256 KiB, then 44 KiB.
    const std::size_t want = length < kChunk ? std::size_t(length) : kChunk;
    if (Result r = readAll(src, buffer.get(), want); !r)
      return r;
    if (Result r = writeAll(dst, buffer.get(), want); !r)
      return r;
    length -= want;
  }
  return {};
}

// Both descriptors stand where the range starts and ends up. The disk starts
// on each stretch once it is copied, so that the flush before the copy takes
// its name finds little left to write.
Result copyRange(int src, int dst, std::uint64_t length) {
  constexpr std::size_t kStretch = std::size_t(8) << 20;
  bool first = true;
  off_t at = ::lseek(dst, 0, SEEK_CUR);
  while (length > 0) {
    const ssize_t n = sys::copy_file_range(src, dst, std::min<std::uint64_t>(length, kStretch));
    if (n > 0) {
      first = false;
      length -= std::uint64_t(n);
      // SYNC_FILE_RANGE_WRITE only starts writeback and does not wait; its result is ignored.
      if (at >= 0)
        ::sync_file_range(dst, at, n, SYNC_FILE_RANGE_WRITE);
      at += n;
      continue;
    }
    if (n < 0 && errno == EINTR)
      continue;
    // Unsupported answers count only on the first call; once data has moved, a failure is a real
    // error.
    if (n < 0 && first && rangeUnsupported(errno))
      return copyByReading(src, dst, length);
    if (n < 0)
      return lastError();
    // Some pseudo file systems answer 0 at once; later, the source shrank.
    return first ? copyByReading(src, dst, length) : Result::fromErrno(EIO);
  }
  return {};
}

} // namespace

FileImage::~FileImage() {
  reset();
}

void FileImage::reset() {
  if (memory_)
    ::munmap(memory_, mapped_);
  if (fd_ >= 0)
    ::close(fd_);
  memory_ = nullptr;
  fd_ = -1;
  mapped_ = size_ = 0;
}

Result readWholeFile(PathRef path, std::size_t maxSize, FileImage& image) {
  Fd fd;
  std::uint64_t fileSize = 0;
  if (Result r = openRegularFile(path, maxSize, fd, fileSize); !r)
    return r;
  const std::size_t size = std::size_t(fileSize);
  // A small file is not worth a large page to clear.
  const bool large = size >= kLargePage;
  const std::size_t unit = large ? kLargePage : std::size_t(::sysconf(_SC_PAGESIZE));
  // Rounds up to whole units: 5 MiB with 2 MiB units maps 6 MiB, 10000 bytes with 4096-byte pages
  // maps 12288.
  const std::size_t mapped = (size + unit - 1) / unit * unit;
  void* memory = nullptr;
  // An empty file maps nothing, and the image keeps a null memory with size 0.
  if (mapped > 0) {
    memory = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
      return lastError();
    // Only a hint: without large pages the read is as before.
    if (large)
      ::madvise(memory, mapped, MADV_HUGEPAGE);
    if (Result r = readAll(fd.get(), static_cast<char*>(memory), size); !r) {
      ::munmap(memory, mapped);
      return r;
    }
  }
  // The old image is dropped only after a successful read, so a failure leaves it untouched.
  image.reset();
  image.fd_ = fd.release();
  image.memory_ = memory;
  image.mapped_ = mapped;
  image.size_ = size;
  return {};
}

Result writePieces(const FileImage& source, PathRef target, const std::vector<FilePiece>& pieces) {
  // An image that was reset or never filled has no descriptor to copy ranges from.
  if (source.fd_ < 0)
    return Result::fromErrno(EBADF);
  const int src = source.fd_;
  // The target must already exist: without O_CREAT or O_TRUNC the pieces overwrite it from its
  // start, and bytes past what they write stay.
  Fd dst(sys::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!dst.valid())
    return lastError();
  for (const FilePiece& piece : pieces) {
    // A piece with bytes is written as given; otherwise the source is moved to the piece's offset
    // and length bytes are copied from there.
    Result r;
    if (!piece.bytes.empty())
      r = writeAll(dst.get(), piece.bytes.data(), piece.bytes.size());
    else if (::lseek(src, off_t(piece.offset), SEEK_SET) < 0)
      r = lastError();
    else
      r = copyRange(src, dst.get(), piece.length);
    if (!r)
      return r;
  }
  return dst.close() == 0 ? Result{} : lastError();
}

// Raises malloc's trim threshold to 256 MiB, its top pad to 16 MiB and its mmap threshold to 32
// MiB, so freed memory stays in the process for reuse rather than going back to the system at
// once.
void keepFreedMemory() {
  ::mallopt(M_TRIM_THRESHOLD, 256 << 20);
  ::mallopt(M_TOP_PAD, 16 << 20);
  ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
}

// fsync on the folder itself makes names created or renamed in it durable.
Result syncFolderNames(PathRef folder) {
  Fd fd(sys::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid())
    return lastError();
  return sys::fsync(fd.get()) == 0 ? Result{} : lastError();
}

} // namespace platform
