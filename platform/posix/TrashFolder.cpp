#include "TrashFolder.h"

#include "LastError.h"
#include "SystemCalls.h"

#include <cstdlib>
#include <string>

namespace platform::posix {

namespace {

// Only the user may look into a trash.
constexpr mode_t kTrashMode = 0700;

std::optional<fs::path> homeTrash() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && data[0] == '/')
    return fs::path(data) / "Trash";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/')
    return fs::path(home) / ".local/share/Trash";
  return std::nullopt;
}

enum class Links { Follow, Refuse };

// A folder of the user's own; on a shared mount, a link there could be a
// trap laid by another user.
Result ownFolder(const fs::path& path, Links links) {
  struct stat st {};
  const int rc =
      links == Links::Follow ? sys::stat(path.c_str(), &st) : sys::lstat(path.c_str(), &st);
  if (rc != 0)
    return lastError();
  if (!S_ISDIR(st.st_mode))
    return Result::fromErrno(ENOTDIR);
  if (st.st_uid != ::getuid())
    return Result::fromErrno(EACCES);
  return {};
}

// The folders above a home trash, made 0700 where missing.
Result makeParents(const fs::path& path) {
  if (sys::mkdir(path.c_str(), kTrashMode) == 0)
    return {};
  if (errno == EEXIST)
    return isFolder(path) || kindOf(path) == EntryKind::Symlink ? Result{}
                                                                : Result::fromErrno(ENOTDIR);
  if (errno != ENOENT || path.parent_path() == path)
    return lastError();
  if (Result r = makeParents(path.parent_path()); !r)
    return r;
  if (sys::mkdir(path.c_str(), kTrashMode) == 0 || errno == EEXIST)
    return {};
  return lastError();
}

// Makes the folder 0700 where it is missing.
Result makeFolder(const fs::path& path, Links links, bool parentsToo = false) {
  if (sys::mkdir(path.c_str(), kTrashMode) == 0 || errno == EEXIST)
    return ownFolder(path, links);
  if (errno != ENOENT || !parentsToo)
    return lastError();
  if (Result r = makeParents(path.parent_path()); !r)
    return r;
  if (sys::mkdir(path.c_str(), kTrashMode) == 0 || errno == EEXIST)
    return ownFolder(path, links);
  return lastError();
}

// files/ and info/ in the trash, on the item's device.
Result completeTrash(const fs::path& folder, dev_t itemDevice) {
  for (const char* sub : {"files", "info"}) {
    if (Result r = makeFolder(folder / sub, Links::Refuse); !r)
      return r;
  }
  struct stat st {};
  if (sys::stat((folder / "files").c_str(), &st) != 0)
    return lastError();
  return st.st_dev == itemDevice ? Result{} : Result::fromErrno(EXDEV);
}

// The device of the path, or of its nearest ancestor that exists.
Result deviceOf(fs::path path, dev_t& device) {
  for (;;) {
    struct stat st {};
    if (sys::stat(path.c_str(), &st) == 0) {
      device = st.st_dev;
      return {};
    }
    if ((errno != ENOENT && errno != ENOTDIR) || path.parent_path() == path)
      return lastError();
    path = path.parent_path();
  }
}

// The highest folder above realFolder still on the item's device. A folder
// that cannot be looked at fails the search: a trash in the middle of a
// mount would be one nobody finds.
Result topOfMount(fs::path folder, dev_t itemDevice, fs::path& top) {
  while (folder.parent_path() != folder) {
    struct stat st {};
    if (sys::stat(folder.parent_path().c_str(), &st) != 0)
      return lastError();
    if (st.st_dev != itemDevice)
      break;
    folder = folder.parent_path();
  }
  top = folder;
  return {};
}

// $topdir/.Trash/$uid, used only where the administrator made .Trash a real
// folder with the sticky bit: anything else there could be a trap.
Result sharedTrash(const fs::path& topdir, dev_t itemDevice, fs::path& folder) {
  const fs::path shared = topdir / ".Trash";
  struct stat st {};
  if (sys::lstat(shared.c_str(), &st) != 0)
    return lastError();
  if (!S_ISDIR(st.st_mode) || (st.st_mode & S_ISVTX) == 0)
    return Result::fromErrno(EACCES);
  folder = shared / std::to_string(::getuid());
  if (Result r = makeFolder(folder, Links::Refuse); !r)
    return r;
  return completeTrash(folder, itemDevice);
}

Result mountTrash(const fs::path& realFolder, dev_t itemDevice, TrashFolder& trash) {
  if (Result r = topOfMount(realFolder, itemDevice, trash.topdir); !r)
    return r;
  if (sharedTrash(trash.topdir, itemDevice, trash.folder))
    return {};
  trash.folder = trash.topdir / (".Trash-" + std::to_string(::getuid()));
  if (Result r = makeFolder(trash.folder, Links::Refuse); !r)
    return r;
  return completeTrash(trash.folder, itemDevice);
}

} // namespace

Result findTrash(const fs::path& realFolder, dev_t itemDevice, TrashFolder& trash) {
  trash = {};
  const std::optional<fs::path> home = homeTrash();
  if (!home)
    return Result::fromErrno(ENOENT);
  trash.folder = *home;
  dev_t homeDevice = 0;
  if (Result r = deviceOf(*home, homeDevice); !r)
    return r;
  if (homeDevice == itemDevice) {
    if (Result r = makeFolder(*home, Links::Follow, true); !r)
      return r;
    return completeTrash(*home, itemDevice);
  }
  return mountTrash(realFolder, itemDevice, trash);
}

} // namespace platform::posix
