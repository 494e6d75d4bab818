#pragma once

#include "SystemCalls.h"

#include <unistd.h>

#include <utility>

namespace platform {

// Owns one file descriptor and closes it when it goes out of scope.
class Fd {
public:
  Fd() = default;
  explicit Fd(int fd)
      : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  Fd(Fd&& other) noexcept
      : fd_(std::exchange(other.fd_, -1)) {}
  Fd& operator=(Fd&& other) noexcept {
    if (this != &other) {
      reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  ~Fd() { reset(); }

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int release() { return std::exchange(fd_, -1); }
  void reset() {
    if (fd_ >= 0)
      ::close(fd_);
    fd_ = -1;
  }
  // Closes now and reports the error of close() itself (a delayed write
  // failure on some file systems shows up only here).
  int close() {
    const int rc = fd_ >= 0 ? sys::close(fd_) : 0;
    fd_ = -1;
    return rc;
  }

private:
  int fd_ = -1;
};

} // namespace platform
