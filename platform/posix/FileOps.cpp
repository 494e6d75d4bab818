/*
 * Answers what is at a path and carries out the renames, copies, folder creations and removals
 * callers ask for, each reported as a Result built from errno. Lookups use lstat, so a symbolic
 * link is described as itself and never followed. Renames try renameat2 first and fall back to
 * renameByLinkOrClaim. Copies hand off to copyFileNoReplace, copyFileReplace or the link copies
 * after checkReplace has looked at the target. A tree is removed through removeContents on a
 * descriptor opened without following links.
 */
#include "FileOps.h"

#include "CopyPublish.h"
#include "Fd.h"
#include "FolderEntries.h"
#include "LastError.h"
#include "LinkCopy.h"
#include "NoReplaceRename.h"
#include "OwnFiles.h"
#include "ReplaceGuard.h"
#include "SystemCalls.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

using namespace posix;

namespace {

// Two stats name the same file when device and inode match, whatever path reached them.
bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Seconds and nanoseconds are added as a nanosecond duration and then cut to the clock's own tick;
// for example 5 s and 250000000 ns give 5.25 s.
std::chrono::system_clock::time_point toTimePoint(const statx_timestamp& ts) {
  using namespace std::chrono;
  return system_clock::time_point(
      duration_cast<system_clock::duration>(seconds(ts.tv_sec) + nanoseconds(ts.tv_nsec)));
}

} // namespace

// --- what is there ------------------------------------------------------------

EntryKind kindOf(PathRef path) {
  struct stat st {};
  // Any failure of lstat counts as Missing, not only ENOENT.
  if (sys::lstat(path.c_str(), &st) != 0)
    return EntryKind::Missing;
  return kindFromMode(st.st_mode);
}

bool exists(PathRef path) {
  return kindOf(path) != EntryKind::Missing;
}

bool isFolder(PathRef path) {
  return kindOf(path) == EntryKind::Folder;
}

Result listFolder(PathRef folder, std::vector<DirEntry>& entries) {
  entries.clear();
  DIR* dir = sys::opendir(folder.c_str());
  if (!dir)
    return lastError();
  const int dirFd = ::dirfd(dir);
  // The kind comes from d_type where the listing gives it, else from fstatat against the open
  // folder; on a read error the entries read so far stay in the vector.
  const Result r = forEachEntry(dir, [&](const dirent* entry) {
    entries.push_back({entry->d_name, kindOfEntry(dirFd, entry)});
  });
  ::closedir(dir);
  return r;
}

Result fileTimes(PathRef path, FileTimes& times) {
  struct statx sx {};
  // STATX_BTIME is only asked for: the creation time is filled only when the returned mask says
  // the file system supplied it, else it stays empty.
  if (sys::statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
    return lastError();
  times.accessed = toTimePoint(sx.stx_atime);
  times.modified = toTimePoint(sx.stx_mtime);
  times.created.reset();
  if (sx.stx_mask & STATX_BTIME)
    times.created = toTimePoint(sx.stx_btime);
  return {};
}

Result identityOf(PathRef path, Identity& identity) {
  struct stat st {};
  if (sys::lstat(path.c_str(), &st) != 0) {
    // The identity is cleared on failure, so an earlier one cannot be compared by mistake.
    identity = {};
    return lastError();
  }
  identity.kind = kindFromMode(st.st_mode);
  identity.device = std::uint64_t(st.st_dev);
  identity.inode = std::uint64_t(st.st_ino);
  identity.size = std::int64_t(st.st_size);
  // Nanoseconds since the epoch; for example 10 s and 5 ns give 10000000005.
  identity.modifiedNs = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return {};
}

bool sameItem(const Identity& now, const Identity& then) {
  if (now.kind != then.kind || now.device != then.device || now.inode != then.inode)
    return false;
  // Folders match on kind, device and inode alone; any other kind must also keep its size and
  // modification time.
  return then.kind == EntryKind::Folder ||
         (now.size == then.size && now.modifiedNs == then.modifiedNs);
}

// --- changing names and content -----------------------------------------------

Result renameNoReplace(PathRef from, PathRef to) {
  if (sys::renameat2(from.c_str(), to.c_str(), RENAME_NOREPLACE) == 0)
    return {};
  const int err = errno;
  // EINVAL is also what a file system without the flag answers.
  if (err != EINVAL && err != ENOSYS)
    return Result::fromErrno(err);
  return renameByLinkOrClaim(from, to);
}

// There is no fallback here: a file system without RENAME_EXCHANGE makes this fail.
Result exchange(PathRef first, PathRef second) {
  if (sys::renameat2(first.c_str(), second.c_str(), RENAME_EXCHANGE) == 0)
    return {};
  return lastError();
}

Result renameByLinkOrClaim(PathRef from, PathRef to) {
  struct stat st {};
  if (sys::lstat(from.c_str(), &st) != 0)
    return lastError();
  if (S_ISDIR(st.st_mode)) {
    // mkdir fails with EEXIST when anything holds the name, so this claims the name; the rename
    // then replaces only that empty folder.
    if (sys::mkdir(to.c_str(), 0700) != 0)
      return lastError();
    if (sys::rename(from.c_str(), to.c_str()) != 0) {
      const Result r = lastError();
      // Gives the claimed name back; rmdir removes it only while it is still empty.
      sys::rmdir(to.c_str());
      return r;
    }
    return {};
  }
  // link() fails when anything holds the new name, so nothing is replaced.
  if (sys::link(from.c_str(), to.c_str()) != 0)
    return lastError();
  // Another file may have taken the old name since the look: only the file
  // looked at is renamed, and the other one is never unlinked.
  struct stat linked {};
  const bool looked = sys::lstat(to.c_str(), &linked) == 0;
  if (!looked || !sameFile(linked, st)) {
    const Result r = looked ? Result::fromErrno(ESTALE) : lastError();
    sys::unlink(to.c_str());
    return r;
  }
  // If the old name is already gone the move is complete; if it now names another file, only the
  // new link is kept and that other file stays where it is.
  struct stat still {};
  if (sys::lstat(from.c_str(), &still) != 0) {
    if (errno == ENOENT)
      return {};
    const Result r = lastError();
    sys::unlink(to.c_str());
    return r;
  }
  if (!sameFile(still, st))
    return {};
  // When the old name cannot be removed, the new link is taken back so the file keeps a single
  // name.
  if (sys::unlink(from.c_str()) != 0) {
    const Result r = lastError();
    sys::unlink(to.c_str());
    return r;
  }
  return {};
}

Result copyNoReplace(PathRef from, PathRef to) {
  return copyFileNoReplace(from, to, true);
}

Result copyNoReplaceByRename(PathRef from, PathRef to) {
  return copyFileNoReplace(from, to, false);
}

Result copyReplace(PathRef from, PathRef to) {
  bool replaced = false;
  return copyReplaceTelling(from, to, replaced);
}

Result copyReplaceTelling(PathRef from, PathRef to, bool& replaced) {
  replaced = false;
  struct stat st {};
  if (sys::lstat(from.c_str(), &st) != 0)
    return lastError();
  bool targetExists = false;
  if (Result r = checkReplace(from, st, to, targetExists); !r)
    return r;
  const Result r =
      S_ISLNK(st.st_mode) ? copyLinkReplace(from, to, st) : copyFileReplace(from, to, st);
  // replaced is true only when the copy succeeded and checkReplace found something at the target.
  replaced = r.ok() && targetExists;
  return r;
}

Result createFolders(PathRef folder) {
  // Only ENOENT, a missing parent, leads to creating parents: for a/b/c where only a exists,
  // mkdir(c) fails, createFolders(a/b) succeeds, and c is tried again.
  if (sys::mkdir(folder.c_str(), 0777) == 0)
    return {};
  if (errno == EEXIST) {
    struct stat st {};
    // stat follows links, so a link to a folder is accepted; a file under the name gives EEXIST.
    if (sys::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
      return {};
    return Result::fromErrno(EEXIST);
  }
  if (errno != ENOENT)
    return lastError();
  const fs::path self(folder.c_str());
  const fs::path parent = self.parent_path();
  // A path with no parent left, such as "x" or "/", cannot be created further up.
  if (parent.empty() || parent == self)
    return Result::fromErrno(ENOENT);
  if (Result r = createFolders(parent); !r)
    return r;
  // EEXIST here is taken as success when the name now holds a folder, as happens when another
  // creator got there between the two attempts.
  if (sys::mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST)
    return isFolder(folder) ? Result{} : Result::fromErrno(EEXIST);
  return lastError();
}

Result createFolder(PathRef folder) {
  return sys::mkdir(folder.c_str(), 0777) == 0 ? Result{} : lastError();
}

Result createUnfinishedFolder(PathRef folder, std::string& made) {
  // Up to 100 random names; EEXIST means the name was taken, and any other error ends the tries.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate = fs::path(folder.c_str()) / (".unfinished-backup-" + randomSuffix());
    if (sys::mkdir(candidate.c_str(), 0777) == 0) {
      made = candidate.string();
      return {};
    }
    if (errno != EEXIST)
      return lastError();
  }
  return Result::fromErrno(EEXIST);
}

Result removeFile(PathRef path) {
  return sys::unlink(path.c_str()) == 0 ? Result{} : lastError();
}

Result removeTree(PathRef folder) {
  Fd fd(sys::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  // With O_NOFOLLOW a link at the path gives ELOOP, reported as ENOTDIR so the walk never enters
  // the link's target.
  if (!fd.valid())
    return Result::fromErrno(errno == ELOOP ? ENOTDIR : errno);
  Result r = removeContents(std::move(fd));
  // rmdir is tried even when emptying failed; the first error is the one kept.
  if (sys::rmdir(folder.c_str()) != 0)
    keepFirst(r, lastError());
  return r;
}

} // namespace platform
