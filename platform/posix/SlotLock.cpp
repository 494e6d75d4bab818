/*
 * A SlotLock owns a descriptor whose open file description holds a write lock on the single byte
 * numbered slot of a shared file. The lock lasts until that descriptor is closed, by the
 * destructor or by a move-assignment. tryTake answers an empty lock both when another holder has
 * the slot, with error left clear, and on failure, with error set.
 */
#include "SlotLock.h"

#include "SystemCalls.h"

#include <fcntl.h>
#include <unistd.h>

#include <limits>
#include <utility>

namespace platform {

SlotLock::~SlotLock() {
  if (fd_ >= 0)
    ::close(fd_);
}

SlotLock::SlotLock(SlotLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

SlotLock& SlotLock::operator=(SlotLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0)
      ::close(fd_);
    // The old descriptor is closed first, which releases its lock before this one takes over.
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

SlotLock SlotLock::tryTake(const fs::path& file, std::uint64_t slot, std::error_code& error) {
  error.clear();
  // off_t is signed, and a slot above its maximum cannot be a lock offset.
  if (slot > std::uint64_t(std::numeric_limits<off_t>::max())) {
    error = std::make_error_code(std::errc::invalid_argument);
    return {};
  }
  const int fd = sys::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    error = std::error_code(errno, std::generic_category());
    return {};
  }
  // Locks of an open file description, not of the process: two takers in
  // one process exclude each other too.
  struct flock range {};
  range.l_type = F_WRLCK;
  range.l_whence = SEEK_SET;
  range.l_start = off_t(slot);
  range.l_len = 1;
  if (::fcntl(fd, F_OFD_SETLK, &range) != 0) {
    const int err = errno;
    ::close(fd);
    // EAGAIN and EACCES mean the byte is held elsewhere: error stays clear, so a caller can tell a
    // busy slot from a failure.
    if (err != EAGAIN && err != EACCES)
      error = std::error_code(err, std::generic_category());
    return {};
  }
  return SlotLock(fd);
}

} // namespace platform
