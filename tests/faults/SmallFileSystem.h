#pragma once

#include <cstddef>
#include <string>

// A small tmpfs, for a process with a mount namespace of its own (see
// MountNamespace), unmounted when it ends.
class SmallFileSystem {
public:
  SmallFileSystem(const std::string& at, std::size_t bytes);
  ~SmallFileSystem();
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  // Empty when it is mounted, else the reason.
  const std::string& refused() const { return refused_; }

  // Writes a file at the root until the file system is full; answers the
  // bytes it took.
  std::size_t fill();

private:
  std::string at_;
  std::string refused_;
};
