#include "CopyPublish.h"

#include "DataCopy.h"
#include "Fd.h"
#include "LastError.h"
#include "LinkCopy.h"
#include "OwnFiles.h"
#include "SystemCalls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace platform::posix {

namespace {

// linkat() can always reach a file without a name through /proc.
bool unnamedFilesUsable() {
  static const bool usable = ::access("/proc/self/fd", X_OK) == 0;
  return usable;
}

// What open() answers where the kernel or the file system has no O_TMPFILE.
bool unnamedUnsupported(int err) {
  return err == EOPNOTSUPP || err == EISDIR || err == EINVAL;
}

// Gives the file its name, never replacing. Linking the descriptor itself
// saves a path walk; kernels before 6.10 allow it only to privileged callers
// and answer ENOENT otherwise.
Result linkUnnamed(int fd, PathRef to) {
  if (sys::linkat(fd, "", AT_FDCWD, to.c_str(), AT_EMPTY_PATH) == 0)
    return {};
  if (errno != ENOENT)
    return lastError();
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (sys::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) != 0)
    return lastError();
  return {};
}

// The copy has no name until it is complete; linkat() never replaces. A
// file without a name goes away with the last descriptor, also when the
// process is killed half-way.
Result copyUnnamed(int src, Fd& dst, const struct stat& st, PathRef to) {
  Created made;
  if (Result r = createdAs(dst.get(), made); !r)
    return r;
  Result r = fillCopy(src, dst.get(), st, made);
  if (r)
    r = linkUnnamed(dst.get(), to);
  const bool published = r.ok();
  if (dst.close() != 0)
    keepFirst(r, lastError());
  if (!r && published)
    removeOwn(to, made);
  return r;
}

// The copy is made under a hidden temporary name and takes the target's
// name only once complete.
Result copyNamed(int src, const struct stat& st, PathRef to, Publish how) {
  Fd dst;
  fs::path temporary;
  Created made;
  if (Result r = createTemporary(folderOf(to), creationMode(st), dst, temporary, made); !r)
    return r;
  Result r = fillAndClose(src, dst, st, made);
  if (r)
    r = publish(temporary, to, how);
  if (!r)
    removeOwn(temporary, made);
  return r;
}

} // namespace

Result copyFileNoReplace(PathRef from, PathRef to, bool mayStayUnnamed) {
  struct stat st {};
  if (sys::lstat(from.c_str(), &st) != 0)
    return lastError();
  if (S_ISLNK(st.st_mode))
    return copyLinkNoReplace(from, to, st);
  Fd src;
  if (Result r = openCopySource(from, st, src); !r)
    return r;
  if (mayStayUnnamed && unnamedFilesUsable()) {
    Fd dst(sys::open(folderOf(to).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, creationMode(st)));
    if (dst.valid())
      return copyUnnamed(src.get(), dst, st, to);
    if (!unnamedUnsupported(errno))
      return lastError();
  }
  return copyNamed(src.get(), st, to, Publish::NoReplace);
}

Result copyFileReplace(PathRef from, PathRef to, struct stat& st) {
  Fd src;
  if (Result r = openCopySource(from, st, src); !r)
    return r;
  return copyNamed(src.get(), st, to, Publish::Replace);
}

} // namespace platform::posix
