/*
 * Copies symbolic links by reading their text and creating a new link with it, then giving the new
 * link the original's access and modification times. The never-replacing copy relies on symlink()
 * failing when the name is taken; the replacing copy creates the link under a random temporary
 * name and renames it over the target.
 */
#include "LinkCopy.h"

#include "LastError.h"
#include "OwnFiles.h"
#include "SystemCalls.h"

namespace platform::posix {

namespace {

void keepLinkTimes(PathRef link, const struct stat& st) {
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  // A link whose times cannot be set is still a good copy, so the failure is ignored.
  if (sys::utimensat(AT_FDCWD, link.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) {
  }
}

} // namespace

Result readLinkText(PathRef link, const struct stat& st, std::string& text) {
  // One byte more than st_size, so a complete read shows as n < size; a size of 0 starts at 256,
  // and a filled buffer doubles it. With st_size 10 the buffer is 11 and a read of 10 ends the
  // loop.
  size_t size = st.st_size > 0 ? size_t(st.st_size) + 1 : 256;
  for (;;) {
    text.resize(size);
    const ssize_t n = sys::readlink(link.c_str(), text.data(), size);
    if (n < 0)
      return lastError();
    if (size_t(n) < size) {
      text.resize(size_t(n));
      return {};
    }
    size *= 2;
  }
}

Result copyLinkNoReplace(PathRef from, PathRef to, const struct stat& st) {
  std::string text;
  if (Result r = readLinkText(from, st, text); !r)
    return r;
  if (sys::symlink(text.c_str(), to.c_str()) != 0)
    return lastError();
  keepLinkTimes(to, st);
  return {};
}

Result copyLinkReplace(PathRef from, PathRef to, const struct stat& st) {
  std::string text;
  if (Result r = readLinkText(from, st, text); !r)
    return r;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path temporary = temporaryName(folderOf(to));
    if (sys::symlink(text.c_str(), temporary.c_str()) != 0) {
      // Another file took the random name, so a new one is drawn.
      if (errno == EEXIST)
        continue;
      return lastError();
    }
    keepLinkTimes(temporary, st);
    if (sys::rename(temporary.c_str(), to.c_str()) != 0) {
      const Result r = lastError();
      sys::unlink(temporary.c_str());
      return r;
    }
    return {};
  }
  return Result::fromErrno(EEXIST);
}

} // namespace platform::posix
