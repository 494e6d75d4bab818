#include "Trash.h"

#include "Fd.h"
#include "LastError.h"
#include "OwnFiles.h"
#include "SystemCalls.h"
#include "TrashFolder.h"
#include "TrashInfo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

namespace platform {

using namespace posix;

namespace {

// Names tried before the trash is taken to be full of this item's name.
constexpr int kMaxAttempts = 10000;

TrashResult failed(TrashResult result, const Result& r) {
  result.error = r.error;
  return result;
}

// The item's own name and its folder with every link resolved: the trash
// is chosen by where the item really is, and a link is trashed itself.
Result locate(const fs::path& item, fs::path& realFolder, std::string& name) {
  std::error_code error;
  fs::path path = fs::absolute(item, error);
  if (error)
    return {error};
  if (!path.has_filename())
    path = path.parent_path();
  name = path.filename().string();
  if (name.empty() || name == "." || name == "..")
    return Result::fromErrno(EINVAL);
  char* real = sys::realpath(path.parent_path().c_str());
  if (!real)
    return lastError();
  realFolder = real;
  std::free(real);
  return {};
}

std::size_t nameLimit(const fs::path& folder) {
  const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  return limit > 0 ? std::size_t(limit) : 255;
}

// Creates the .trashinfo file; never opens or replaces an existing one.
// Only a name already taken is worth another name.
Result writeInfo(const fs::path& info, const std::string& text, bool& taken) {
  Fd fd(sys::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
  taken = !fd.valid() && errno == EEXIST;
  if (!fd.valid())
    return lastError();
  Result r = writeAll(fd.get(), text.data(), text.size());
  if (r && fd.close() != 0)
    r = lastError();
  if (!r)
    sys::unlink(info.c_str());
  return r;
}

// Another item may have taken the name between the look and the move: what
// moved must be the item looked at, or it goes back.
TrashResult checkMoved(TrashResult result, const fs::path& source, const Identity& before) {
  Identity moved;
  if (identityOf(result.trashedAs, moved) && sameItem(moved, before))
    return result;
  if (renameNoReplace(result.trashedAs, source))
    sys::unlink(result.info.c_str());
  result.stage = TrashResult::Stage::Move;
  result.error = Result::fromErrno(ESTALE).error;
  return result;
}

TrashResult trashItem(const fs::path& item, const Identity* expected) {
  TrashResult result;
  fs::path realFolder;
  std::string name;
  if (Result r = locate(item, realFolder, name); !r)
    return failed(result, r);
  const fs::path source = realFolder / name;
  Identity before;
  if (Result r = identityOf(source, before); !r)
    return failed(result, r);
  if (expected && !sameItem(before, *expected))
    return failed(result, Result::fromErrno(ESTALE));
  result.stage = TrashResult::Stage::Trash;
  TrashFolder trash;
  const Result found = findTrash(realFolder, dev_t(before.device), trash);
  result.trash = trash.folder;
  if (!found)
    return failed(result, found);

  const std::string recorded =
      trash.topdir.empty() ? source.string() : source.lexically_relative(trash.topdir).string();
  const std::string text = trashInfoText(recorded, std::time(nullptr));
  const fs::path infoFolder = trash.folder / "info";
  const std::size_t limit = nameLimit(infoFolder) - kTrashInfoSuffix.size();
  for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
    const std::string trashed = trashName(name, attempt, limit);
    const fs::path info = infoFolder / (trashed + std::string(kTrashInfoSuffix));
    bool taken = false;
    if (Result r = writeInfo(info, text, taken); !r) {
      if (taken)
        continue;
      result.stage = TrashResult::Stage::Trash;
      return failed(result, r);
    }
    result.stage = TrashResult::Stage::Move;
    const fs::path target = trash.folder / "files" / trashed;
    if (Result r = renameNoReplace(source, target); !r) {
      sys::unlink(info.c_str());
      if (r.error == std::errc::file_exists || r.error == std::errc::directory_not_empty)
        continue;
      return failed(result, r);
    }
    result.trashedAs = target;
    result.info = info;
    return checkMoved(result, source, before);
  }
  return failed(result, Result::fromErrno(EEXIST));
}

} // namespace

TrashResult moveToTrash(const fs::path& item) {
  return trashItem(item, nullptr);
}

TrashResult moveToTrashIfSame(const fs::path& item, const Identity& expected) {
  return trashItem(item, &expected);
}

} // namespace platform
