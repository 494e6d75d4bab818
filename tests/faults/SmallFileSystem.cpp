/*
 * Mounts a tmpfs of the given size at the path and records why if the mount fails. On destruction
 * it lazily unmounts, only when the mount succeeded.
 */
#include "SmallFileSystem.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

SmallFileSystem::SmallFileSystem(const std::string& at, std::size_t bytes)
    : at_(at) {
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
  if (::mount("tessaly-test", at.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
    refused_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
}

SmallFileSystem::~SmallFileSystem() {
  if (refused_.empty())
    ::umount2(at_.c_str(), MNT_DETACH);
}

std::size_t SmallFileSystem::fill() {
  const std::string path = at_ + "/filler";
  // With O_EXCL, a second fill finds the file already there and answers 0. Writes stop at the
  // first error, normally a full device.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0)
    return 0;
  const std::string block(4096, 'f');
  std::size_t taken = 0;
  for (ssize_t n; (n = ::write(fd, block.data(), block.size())) > 0;)
    taken += std::size_t(n);
  ::close(fd);
  return taken;
}
