/*
 * Maps file modes and directory entries to EntryKind, and removes the contents of an open folder
 * depth-first. removeContents and removeSubFolder call each other, each sub-folder being opened
 * relative to its parent's descriptor, so below the top the walk never resolves a full path again.
 */
#include "FolderEntries.h"

#include <fcntl.h>

namespace platform::posix {

EntryKind kindFromMode(mode_t mode) {
  if (S_ISREG(mode))
    return EntryKind::File;
  if (S_ISDIR(mode))
    return EntryKind::Folder;
  if (S_ISLNK(mode))
    return EntryKind::Symlink;
  return EntryKind::Other;
}

EntryKind kindOfEntry(int dirFd, const dirent* entry) {
  switch (entry->d_type) {
  case DT_REG:
    return EntryKind::File;
  case DT_DIR:
    return EntryKind::Folder;
  case DT_LNK:
    return EntryKind::Symlink;
  // DT_UNKNOWN comes from file systems that do not fill d_type; only then is the entry asked for
  // with fstatat, without following links, and one gone meanwhile is Missing.
  case DT_UNKNOWN:
    break;
  default:
    return EntryKind::Other;
  }
  struct stat st {};
  if (sys::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
    return EntryKind::Missing;
  return kindFromMode(st.st_mode);
}

namespace {

Result unlinkAt(int dirFd, const char* name, int flags) {
  return sys::unlinkat(dirFd, name, flags) == 0 ? Result{} : lastError();
}

// A sub-folder is opened without following links: a link that took its
// place in the meantime is removed as a link.
Result removeSubFolder(int dirFd, const char* name) {
  Fd sub(sys::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!sub.valid()) {
    if (errno == ENOTDIR || errno == ELOOP)
      return unlinkAt(dirFd, name, 0);
    return lastError();
  }
  Result r = removeContents(std::move(sub));
  keepFirst(r, unlinkAt(dirFd, name, AT_REMOVEDIR));
  return r;
}

} // namespace

Result removeContents(Fd folder) {
  DIR* dir = sys::fdopendir(folder.get());
  if (!dir)
    return lastError();
  // Once fdopendir succeeds the DIR owns the descriptor, so Fd gives it up and closedir closes it.
  folder.release();
  const int dirFd = ::dirfd(dir);
  Result first;
  const Result read = forEachEntry(dir, [&](const dirent* entry) {
    // A failure on one entry does not stop the others.
    keepFirst(first, kindOfEntry(dirFd, entry) == EntryKind::Folder
                         ? removeSubFolder(dirFd, entry->d_name)
                         : unlinkAt(dirFd, entry->d_name, 0));
  });
  keepFirst(first, read);
  ::closedir(dir);
  return first;
}

} // namespace platform::posix
