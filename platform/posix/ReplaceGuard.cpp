#include "ReplaceGuard.h"

#include "LastError.h"
#include "LinkCopy.h"
#include "SystemCalls.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <string>

namespace platform::posix {

namespace {

// Linux gives up on a path after this many links.
constexpr int kMaxLinkHops = 40;

bool sameEntry(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The path a link's text names; a relative text starts in the link's folder.
fs::path linkDestination(const fs::path& link, const std::string& text) {
  if (!text.empty() && text.front() == '/')
    return text;
  return link.parent_path() / text;
}

// Whether the entry stands on the way from the source to the file it
// resolves to: as that file itself (the same path, or another name of the
// same file) or as one of the links on the way. st starts as the source's.
bool resolvesThrough(PathRef source, struct stat st, const struct stat& entry) {
  fs::path hop(source.c_str());
  for (int hops = 0; hops <= kMaxLinkHops; ++hops) {
    if (hops > 0 && sys::lstat(hop.c_str(), &st) != 0)
      return false;
    if (sameEntry(st, entry))
      return true;
    if (!S_ISLNK(st.st_mode))
      return false;
    std::string text;
    if (!readLinkText(hop, st, text))
      return false;
    hop = linkDestination(hop, text);
  }
  return false;
}

} // namespace

Result refuseUnwritable(PathRef path) {
  if (sys::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0)
    return {};
  if (errno == EACCES || errno == EPERM || errno == EROFS)
    return lastError();
  return {};
}

Result checkReplace(PathRef from, const struct stat& fromSt, PathRef to, bool& targetExists) {
  struct stat target {};
  targetExists = sys::lstat(to.c_str(), &target) == 0;
  if (!targetExists)
    return {};
  if (resolvesThrough(from, fromSt, target))
    return Result::fromErrno(EINVAL);
  return refuseUnwritable(to);
}

} // namespace platform::posix
