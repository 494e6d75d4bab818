/*
 * Each wrapper first asks injected(op) and, when told to fail, returns the call's failure value
 * (-1 or nullptr) without reaching the system. In the test variant, features() can also withhold
 * cloning, range copies, unnamed files and no-replace renames, which are then refused with
 * EOPNOTSUPP, EXDEV or EINVAL. allowance can shorten the size given to write and copy_file_range.
 * In the normal build these are constant answers, and each wrapper is the plain call.
 */
#pragma once

// The system calls of the file services, one wrapper each. In the programs
// they are the calls themselves; the test variant of the library
// (TESSALY_FAULT_INJECTION) counts each one and can make it fail, so that a
// test reaches every step, also those inside a copy.

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "FaultInjection.h"

namespace platform::sys {

using faults::Op;

#ifdef TESSALY_FAULT_INJECTION
inline bool injected(Op op) {
  return faults::fails(op);
}
inline size_t allowance(size_t wanted) {
  return faults::transferAllowance(wanted);
}
inline const faults::Features& features() {
  return faults::features();
}
#else
// Always false here, so the failing branch of every wrapper is never taken.
constexpr bool injected(Op) {
  return false;
}
constexpr size_t allowance(size_t wanted) {
  // The full size passes through unchanged.
  return wanted;
}
constexpr faults::Features features() {
  return {};
}
#endif

// Answers -1 with errno set, as the system call would.
inline int refuse(int err) {
  errno = err;
  return -1;
}

// Any open that may create a file, named or unnamed, counts as Create, so a test can fail creation
// apart from plain opening.
inline Op openKind(int flags) {
  return (flags & (O_CREAT | __O_TMPFILE)) != 0 ? Op::Create : Op::Open;
}

inline int open(const char* path, int flags, mode_t mode = 0) {
  if (injected(openKind(flags)))
    return -1;
  // The test compares the whole mask, so every one of its bits must be present.
  if ((flags & __O_TMPFILE) == __O_TMPFILE && !features().unnamedFiles)
    return refuse(EOPNOTSUPP);
  return ::open(path, flags, mode);
}

inline int openat(int dirFd, const char* name, int flags, mode_t mode = 0) {
  return injected(openKind(flags)) ? -1 : ::openat(dirFd, name, flags, mode);
}

// The descriptor is closed even when the call is made to fail, as the
// system does with a delayed write error.
inline int close(int fd) {
  // The failure is decided before the descriptor is closed; the descriptor is closed in every
  // case, so a caller must never close it again.
  const bool failing = injected(Op::Close);
  const int saved = errno;
  const int rc = ::close(fd);
  if (failing) {
    errno = saved;
    return -1;
  }
  return rc;
}

inline ssize_t read(int fd, void* buffer, size_t size) {
  return injected(Op::Read) ? -1 : ::read(fd, buffer, size);
}

inline ssize_t write(int fd, const void* data, size_t size) {
  // A shortened size yields a short write, which sends callers through their retry loops.
  return injected(Op::Write) ? -1 : ::write(fd, data, allowance(size));
}

inline ssize_t copy_file_range(int from, int to, size_t size) {
  if (injected(Op::CopyRange))
    return -1;
  if (!features().rangeCopy)
    return refuse(EXDEV);
  // Null offsets make the copy use and advance the current position of both descriptors.
  return ::copy_file_range(from, nullptr, to, nullptr, allowance(size), 0);
}

inline int cloneFile(int from, int to) {
  if (injected(Op::Clone))
    return -1;
  if (!features().clone)
    return refuse(EOPNOTSUPP);
  // FICLONE is issued on the target descriptor, with the source descriptor as its argument.
  return ::ioctl(to, FICLONE, from);
}

inline int fsync(int fd) {
  return injected(Op::Sync) ? -1 : ::fsync(fd);
}

inline int fchmod(int fd, mode_t mode) {
  return injected(Op::Chmod) ? -1 : ::fchmod(fd, mode);
}

inline int futimens(int fd, const struct timespec times[2]) {
  return injected(Op::Times) ? -1 : ::futimens(fd, times);
}

inline int utimensat(int dirFd, const char* path, const struct timespec times[2], int flags) {
  return injected(Op::Times) ? -1 : ::utimensat(dirFd, path, times, flags);
}

inline int lstat(const char* path, struct stat* st) {
  return injected(Op::Status) ? -1 : ::lstat(path, st);
}

inline int stat(const char* path, struct stat* st) {
  return injected(Op::Status) ? -1 : ::stat(path, st);
}

inline int fstat(int fd, struct stat* st) {
  return injected(Op::Status) ? -1 : ::fstat(fd, st);
}

inline int fstatat(int dirFd, const char* name, struct stat* st, int flags) {
  return injected(Op::Status) ? -1 : ::fstatat(dirFd, name, st, flags);
}

inline int statx(int dirFd, const char* path, int flags, unsigned mask, struct statx* sx) {
  return injected(Op::Status) ? -1 : ::statx(dirFd, path, flags, mask, sx);
}

inline int faccessat(int dirFd, const char* path, int mode, int flags) {
  return injected(Op::Status) ? -1 : ::faccessat(dirFd, path, mode, flags);
}

inline ssize_t readlink(const char* path, char* buffer, size_t size) {
  return injected(Op::ReadLink) ? -1 : ::readlink(path, buffer, size);
}

inline int symlink(const char* text, const char* path) {
  return injected(Op::Symlink) ? -1 : ::symlink(text, path);
}

inline int rename(const char* from, const char* to) {
  return injected(Op::Rename) ? -1 : ::rename(from, to);
}

inline int renameat2(const char* from, const char* to, unsigned flags) {
  if (injected(Op::Rename))
    return -1;
  // Only no-replace requests depend on the feature; a plain rename through this call goes ahead.
  if ((flags & RENAME_NOREPLACE) != 0 && !features().noReplaceRename)
    return refuse(EINVAL);
  // AT_FDCWD on both sides resolves relative paths from the working directory, as rename does.
  return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, flags);
}

inline int link(const char* from, const char* to) {
  return injected(Op::Link) ? -1 : ::link(from, to);
}

inline int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
  return injected(Op::Link) ? -1 : ::linkat(fromDir, from, toDir, to, flags);
}

inline int unlink(const char* path) {
  return injected(Op::Unlink) ? -1 : ::unlink(path);
}

inline int unlinkat(int dirFd, const char* name, int flags) {
  // Removing a folder through unlinkat faults as RemoveFolder, so it fails in the same way as
  // rmdir.
  return injected((flags & AT_REMOVEDIR) != 0 ? Op::RemoveFolder : Op::Unlink)
             ? -1
             : ::unlinkat(dirFd, name, flags);
}

inline int mkdir(const char* path, mode_t mode) {
  return injected(Op::MakeFolder) ? -1 : ::mkdir(path, mode);
}

inline int rmdir(const char* path) {
  return injected(Op::RemoveFolder) ? -1 : ::rmdir(path);
}

inline DIR* opendir(const char* path) {
  return injected(Op::OpenFolder) ? nullptr : ::opendir(path);
}

inline DIR* fdopendir(int fd) {
  return injected(Op::OpenFolder) ? nullptr : ::fdopendir(fd);
}

inline dirent* readdir(DIR* dir) {
  return injected(Op::ReadFolder) ? nullptr : ::readdir(dir);
}

inline char* realpath(const char* path) {
  // With a null buffer realpath allocates the result, which the caller releases with free.
  return injected(Op::Resolve) ? nullptr : ::realpath(path, nullptr);
}

} // namespace platform::sys
