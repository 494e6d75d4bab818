#pragma once

#include "FileOps.h"

#include <cstdint>

namespace platform {

// A lock on one numbered slot of a lock file, shared by the processes of a
// user: held until released, also against other locks of the same process,
// and let go by the system when the process ends, however it ends.
class SlotLock {
public:
  SlotLock() = default;
  ~SlotLock();
  SlotLock(SlotLock&& other) noexcept;
  SlotLock& operator=(SlotLock&& other) noexcept;
  SlotLock(const SlotLock&) = delete;
  SlotLock& operator=(const SlotLock&) = delete;

  // Takes the slot without waiting. Not held, with an empty error, while
  // someone else holds it; not held, with the error, when the lock file
  // cannot be opened (it is made 0600 when missing).
  static SlotLock tryTake(const fs::path& file, std::uint64_t slot, std::error_code& error);

  bool held() const { return fd_ >= 0; }

private:
  explicit SlotLock(int fd)
      : fd_(fd) {}
  int fd_ = -1;
};

} // namespace platform
