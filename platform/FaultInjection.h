#pragma once

// A switch for tests that makes one system call of the file services fail,
// or changes the file system just before it, to show that every failure of
// every step, and every change made by someone else between a look and the
// call that trusts it, leaves the user's files intact.
// It exists only in the test variant of the platform library
// (tessaly_platform_faults, built with TESSALY_FAULT_INJECTION); the
// programs link the plain library, in which no call ever asks it.

#include <cstddef>
#include <functional>
#include <vector>

namespace platform::faults {

// The kinds of calls that are counted, one per system call.
enum class Op {
  Status,       // lstat, stat, fstat, fstatat, statx, faccessat
  Open,         // open, openat without O_CREAT
  Create,       // open with O_CREAT or O_TMPFILE
  Read,         // read
  Write,        // write
  CopyRange,    // copy_file_range
  Clone,        // ioctl(FICLONE)
  Close,        // close whose result counts
  Sync,         // fsync
  Chmod,        // fchmod
  Times,        // futimens, utimensat
  Rename,       // rename, renameat2
  Link,         // link, linkat
  Symlink,      // symlink
  ReadLink,     // readlink
  Unlink,       // unlink, unlinkat of a file
  MakeFolder,   // mkdir
  RemoveFolder, // rmdir, unlinkat(AT_REMOVEDIR)
  OpenFolder,   // opendir, fdopendir
  ReadFolder,   // readdir
  Resolve,      // realpath
};
const char* nameOf(Op op);
// Calls that move file content.
bool isTransfer(Op op);

enum class Injection {
  Error,     // the call fails with the error and does nothing
  ShortCopy, // a transfer moves at most shortBytes, the next transfer fails with ENOSPC
  FromHere,  // the call and every one after it fail with the error (a device gone)
};

struct Plan {
  long at = 0; // 1-based number of the call to hit; 0 hits none
  Injection injection = Injection::Error;
  int error = 0;
  std::size_t shortBytes = 1;
};

// What the file system offers. Switching a feature off makes its call answer
// as a file system without it does, so that the fallbacks are exercised too.
struct Features {
  bool noReplaceRename = true; // renameat2(RENAME_NOREPLACE); off: EINVAL
  bool unnamedFiles = true;    // open(O_TMPFILE); off: EOPNOTSUPP
  bool rangeCopy = true;       // copy_file_range; off: EXDEV
  bool clone = true;           // ioctl(FICLONE); off: EOPNOTSUPP
};

// Starts counting from zero with the plan and the features; every counted
// call is traced until stop().
void start(const Plan& plan, const Features& features = {});
void stop();
// After start(): runs `change` once just before the call `at` (1-based), its
// own calls uncounted, as another program changing the file system between
// a look and the call that trusts it. The call then goes ahead as planned.
void changeBefore(long at, std::function<void()> change);

long count();
const std::vector<Op>& trace();
// Whether the planned call was reached, or the change made.
bool hit();

// --- asked by the system-call wrappers ---------------------------------------
// Counts one call; true when it must fail, with errno set.
bool fails(Op op);
// The bytes the transfer just counted may move.
std::size_t transferAllowance(std::size_t wanted);
const Features& features();

} // namespace platform::faults
