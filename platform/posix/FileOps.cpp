#include "FileOps.h"

#include "Fd.h"
#include "NoReplaceRename.h"
#include "SystemCalls.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <random>

namespace platform {

namespace {

Result lastError() {
  return Result::fromErrno(errno);
}

// Keeps the first error of a series of steps that all run.
void keepFirst(Result& first, const Result& next) {
  if (first.ok() && !next.ok())
    first = next;
}

EntryKind kindFromMode(mode_t mode) {
  if (S_ISREG(mode))
    return EntryKind::File;
  if (S_ISDIR(mode))
    return EntryKind::Folder;
  if (S_ISLNK(mode))
    return EntryKind::Symlink;
  return EntryKind::Other;
}

std::chrono::system_clock::time_point toTimePoint(const statx_timestamp& ts) {
  using namespace std::chrono;
  return system_clock::time_point(
      duration_cast<system_clock::duration>(seconds(ts.tv_sec) + nanoseconds(ts.tv_nsec)));
}

fs::path folderOf(PathRef path) {
  fs::path parent = fs::path(path.c_str()).parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

std::string randomSuffix() {
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 engine{std::random_device{}()};
  std::uniform_int_distribution<size_t> pick(0, sizeof(kChars) - 2);
  std::string suffix(12, ' ');
  for (char& c : suffix)
    c = kChars[pick(engine)];
  return suffix;
}

fs::path temporaryName(PathRef folder) {
  return fs::path(folder.c_str()) / (".tessaly-" + randomSuffix());
}

// A file we created: who it is, so that only it is ever removed, and the
// mode the system gave it.
struct Created {
  dev_t dev = 0;
  ino_t ino = 0;
  mode_t mode = 0;
};

Result createdAs(int fd, Created& made) {
  struct stat st {};
  if (sys::fstat(fd, &st) != 0)
    return lastError();
  made = {st.st_dev, st.st_ino, st.st_mode};
  return {};
}

// Creates a new file under a fresh name in the folder; never opens an
// existing one. A file that cannot tell who it is could not be removed
// safely later: it is removed at once, and the creation fails.
Result createTemporary(PathRef folder, mode_t mode, Fd& fd, fs::path& made, Created& own) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate = temporaryName(folder);
    fd = Fd(
        sys::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode));
    if (fd.valid()) {
      if (Result r = createdAs(fd.get(), own); !r) {
        fd.reset();
        sys::unlink(candidate.c_str());
        return r;
      }
      made = candidate;
      return {};
    }
    if (errno != EEXIST)
      return lastError();
  }
  return Result::fromErrno(EEXIST);
}

// Removes the entry at the path only while it still is the file we made.
void removeOwn(PathRef path, Created own) {
  struct stat st {};
  if (sys::lstat(path.c_str(), &st) == 0 && st.st_dev == own.dev && st.st_ino == own.ino)
    sys::unlink(path.c_str());
}

Result writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = sys::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return lastError();
    }
    data += n;
    size -= size_t(n);
  }
  return {};
}

// --- data copy ----------------------------------------------------------------

bool copyRangeUnsupported(int err) {
  return err == EXDEV || err == EINVAL || err == ENOSYS || err == EOPNOTSUPP || err == EBADF;
}

Result copyByReadWrite(int src, int dst) {
  constexpr size_t kChunk = 256 * 1024;
  const auto buffer = std::make_unique<char[]>(kChunk);
  for (;;) {
    const ssize_t n = sys::read(src, buffer.get(), kChunk);
    if (n == 0)
      return {};
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return lastError();
    }
    if (Result r = writeAll(dst, buffer.get(), size_t(n)); !r)
      return r;
  }
}

enum class RangeCopy { Done, Unsupported, Failed };

// Copies what the file held when it was opened, the size its kept times
// belong to; a file that grows meanwhile is not chased.
RangeCopy copyByRange(int src, int dst, off_t size, Result& result) {
  constexpr size_t kChunk = size_t(1) << 30;
  bool first = true;
  off_t copied = 0;
  for (;;) {
    const ssize_t n = sys::copy_file_range(src, dst, kChunk);
    if (n > 0) {
      first = false;
      copied += n;
      if (size > 0 && copied >= size)
        return RangeCopy::Done;
      continue;
    }
    if (n == 0) {
      // Some pseudo file systems answer 0 at once for files that have data.
      return first && size > 0 ? RangeCopy::Unsupported : RangeCopy::Done;
    }
    if (errno == EINTR)
      continue;
    if (first && copyRangeUnsupported(errno))
      return RangeCopy::Unsupported;
    result = lastError();
    return RangeCopy::Failed;
  }
}

// A file system that cannot share extents answers so for every file: the
// last such one is remembered, so a folder backup asks once, not per file.
bool cloneData(int src, int dst, dev_t dstDevice) {
  thread_local std::optional<dev_t> noClone;
  if (noClone == dstDevice)
    return false;
  if (sys::cloneFile(src, dst) == 0)
    return true;
  if (errno == EOPNOTSUPP || errno == ENOTTY || errno == ENOSYS)
    noClone = dstDevice;
  return false;
}

// Both descriptors stand at offset 0 when this starts.
Result copyData(int src, int dst, off_t size, dev_t dstDevice) {
  if (cloneData(src, dst, dstDevice))
    return {};
  Result result;
  switch (copyByRange(src, dst, size, result)) {
  case RangeCopy::Done:
    return {};
  case RangeCopy::Failed:
    return result;
  case RangeCopy::Unsupported:
    break;
  }
  return copyByReadWrite(src, dst);
}

mode_t keptMode(const struct stat& st) {
  // Set-user and set-group bits only survive on a copy we would own anyway.
  if ((st.st_mode & (S_ISUID | S_ISGID)) == 0)
    return st.st_mode & 07777;
  return st.st_mode & (st.st_uid == ::geteuid() ? 07777 : 01777);
}

// A copy starts with the permission bits of its source; set-id bits would not
// survive the writes, so they come afterwards, as do bits the umask took.
mode_t creationMode(const struct stat& st) {
  return st.st_mode & 0777;
}

// What a file system answers that keeps no Unix modes or times (vfat, some
// network shares): the data is what counts there.
bool notKeptHere(int err) {
  return err == EPERM || err == EOPNOTSUPP || err == ENOSYS;
}

// Any other failure (an I/O error) fails the copy: a backup must not carry
// another mode or time than its original without a word.
Result keepModeAndTimes(int dst, const struct stat& st, mode_t givenMode) {
  const mode_t kept = keptMode(st);
  if ((givenMode & 07777) != kept && sys::fchmod(dst, kept) != 0 && !notKeptHere(errno))
    return lastError();
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  if (sys::futimens(dst, times) != 0 && !notKeptHere(errno))
    return lastError();
  return {};
}

Result fillCopy(int src, int dst, const struct stat& st, const Created& made) {
  Result r = copyData(src, dst, st.st_size, made.dev);
  if (r)
    r = keepModeAndTimes(dst, st, made.mode);
  return r;
}

// Fills the copy and closes it: a delayed write failure shows up only there.
Result fillAndClose(int src, Fd& dst, const struct stat& st, const Created& made) {
  Result r = fillCopy(src, dst.get(), st, made);
  if (dst.close() != 0)
    keepFirst(r, lastError());
  return r;
}

// Opens a regular file to copy from; anything else (a FIFO, a device) is
// refused before it could block or have side effects. The status becomes
// that of the file opened.
Result openCopySource(PathRef path, struct stat& st, Fd& fd) {
  if (S_ISDIR(st.st_mode))
    return Result::fromErrno(EISDIR);
  if (!S_ISREG(st.st_mode))
    return Result::fromErrno(ENOTSUP);
  fd = Fd(sys::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
  if (!fd.valid())
    return lastError();
  if (sys::fstat(fd.get(), &st) != 0)
    return lastError();
  if (!S_ISREG(st.st_mode))
    return Result::fromErrno(ENOTSUP);
  return {};
}

Result readLinkText(PathRef link, const struct stat& st, std::string& text) {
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

void keepLinkTimes(PathRef link, const struct stat& st) {
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  if (sys::utimensat(AT_FDCWD, link.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) {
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

// --- guards of a replace --------------------------------------------------------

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
// same file) or as one of the links on the way.
bool resolvesThrough(PathRef source, const struct stat& entry) {
  fs::path hop(source.c_str());
  for (int hops = 0; hops <= kMaxLinkHops; ++hops) {
    struct stat st {};
    if (sys::lstat(hop.c_str(), &st) != 0)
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

// A rename over a file needs only the folder's permission: a file the user
// may not write must refuse the replace as a write into it would.
Result refuseUnwritable(PathRef path) {
  if (sys::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0)
    return {};
  if (errno == EACCES || errno == EPERM || errno == EROFS)
    return lastError();
  return {};
}

// A replace never removes what its own source stands on, nor a file the
// user may not write.
Result checkReplace(PathRef from, PathRef to) {
  struct stat target {};
  if (sys::lstat(to.c_str(), &target) != 0)
    return {};
  if (resolvesThrough(from, target))
    return Result::fromErrno(EINVAL);
  return refuseUnwritable(to);
}

// --- publishing a copy ------------------------------------------------------------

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
// name only once complete, by a rename that never replaces.
Result copyNamed(int src, const struct stat& st, PathRef to) {
  Fd dst;
  fs::path temporary;
  Created made;
  if (Result r = createTemporary(folderOf(to), creationMode(st), dst, temporary, made); !r)
    return r;
  Result r = fillAndClose(src, dst, st, made);
  if (r)
    r = renameNoReplace(temporary, to);
  if (!r)
    removeOwn(temporary, made);
  return r;
}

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
  return copyNamed(src.get(), st, to);
}

void syncFolder(PathRef folder) {
  Fd fd(sys::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.valid() && sys::fsync(fd.get()) != 0) {
  }
}

// --- folder entries -----------------------------------------------------------

bool isDotOrDotDot(const char* name) {
  return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// The kind of the entry itself, asked of the file system only where the
// listing left it open.
EntryKind kindOfEntry(int dirFd, const dirent* entry) {
  switch (entry->d_type) {
  case DT_REG:
    return EntryKind::File;
  case DT_DIR:
    return EntryKind::Folder;
  case DT_LNK:
    return EntryKind::Symlink;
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

// Calls each(entry) for every entry but "." and ".."; the result is that of
// reading the folder.
template <class Each> Result forEachEntry(DIR* dir, Each&& each) {
  for (;;) {
    errno = 0;
    const dirent* entry = sys::readdir(dir);
    if (!entry)
      return errno != 0 ? lastError() : Result{};
    if (!isDotOrDotDot(entry->d_name))
      each(entry);
  }
}

// --- tree removal -------------------------------------------------------------

Result unlinkAt(int dirFd, const char* name, int flags) {
  return sys::unlinkat(dirFd, name, flags) == 0 ? Result{} : lastError();
}

Result removeContents(Fd folder);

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

// Removes everything below the open folder; goes on past failures and
// reports the first.
Result removeContents(Fd folder) {
  DIR* dir = sys::fdopendir(folder.get());
  if (!dir)
    return lastError();
  folder.release();
  const int dirFd = ::dirfd(dir);
  Result first;
  const Result read = forEachEntry(dir, [&](const dirent* entry) {
    keepFirst(first, kindOfEntry(dirFd, entry) == EntryKind::Folder
                         ? removeSubFolder(dirFd, entry->d_name)
                         : unlinkAt(dirFd, entry->d_name, 0));
  });
  keepFirst(first, read);
  ::closedir(dir);
  return first;
}

} // namespace

// --- what is there ------------------------------------------------------------

EntryKind kindOf(PathRef path) {
  struct stat st {};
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
  const Result r = forEachEntry(dir, [&](const dirent* entry) {
    entries.push_back({entry->d_name, kindOfEntry(dirFd, entry)});
  });
  ::closedir(dir);
  return r;
}

Result fileTimes(PathRef path, FileTimes& times) {
  struct statx sx {};
  if (sys::statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
    return lastError();
  times.accessed = toTimePoint(sx.stx_atime);
  times.modified = toTimePoint(sx.stx_mtime);
  times.created.reset();
  if (sx.stx_mask & STATX_BTIME)
    times.created = toTimePoint(sx.stx_btime);
  return {};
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

Result renameByLinkOrClaim(PathRef from, PathRef to) {
  struct stat st {};
  if (sys::lstat(from.c_str(), &st) != 0)
    return lastError();
  if (S_ISDIR(st.st_mode)) {
    if (sys::mkdir(to.c_str(), 0700) != 0)
      return lastError();
    if (sys::rename(from.c_str(), to.c_str()) != 0) {
      const Result r = lastError();
      sys::rmdir(to.c_str());
      return r;
    }
    return {};
  }
  if (sys::link(from.c_str(), to.c_str()) != 0)
    return lastError();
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
  struct stat st {};
  if (sys::lstat(from.c_str(), &st) != 0)
    return lastError();
  if (Result r = checkReplace(from, to); !r)
    return r;
  if (S_ISLNK(st.st_mode))
    return copyLinkReplace(from, to, st);
  Fd src;
  if (Result r = openCopySource(from, st, src); !r)
    return r;
  Fd dst;
  fs::path temporary;
  Created made;
  if (Result r = createTemporary(folderOf(to), creationMode(st), dst, temporary, made); !r)
    return r;
  Result r = fillAndClose(src.get(), dst, st, made);
  if (r && sys::rename(temporary.c_str(), to.c_str()) != 0)
    r = lastError();
  if (!r)
    removeOwn(temporary, made);
  return r;
}

Result createFolders(PathRef folder) {
  if (sys::mkdir(folder.c_str(), 0777) == 0)
    return {};
  if (errno == EEXIST) {
    struct stat st {};
    if (sys::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
      return {};
    return Result::fromErrno(EEXIST);
  }
  if (errno != ENOENT)
    return lastError();
  const fs::path self(folder.c_str());
  const fs::path parent = self.parent_path();
  if (parent.empty() || parent == self)
    return Result::fromErrno(ENOENT);
  if (Result r = createFolders(parent); !r)
    return r;
  if (sys::mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST)
    return isFolder(folder) ? Result{} : Result::fromErrno(EEXIST);
  return lastError();
}

Result createFolder(PathRef folder) {
  return sys::mkdir(folder.c_str(), 0777) == 0 ? Result{} : lastError();
}

Result removeFile(PathRef path) {
  return sys::unlink(path.c_str()) == 0 ? Result{} : lastError();
}

Result removeTree(PathRef folder) {
  Fd fd(sys::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.valid())
    return Result::fromErrno(errno == ELOOP ? ENOTDIR : errno);
  Result r = removeContents(std::move(fd));
  if (sys::rmdir(folder.c_str()) != 0)
    keepFirst(r, lastError());
  return r;
}

// --- whole files --------------------------------------------------------------

Result readFile(PathRef path, std::string& content) {
  content.clear();
  Fd fd(sys::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid())
    return lastError();
  struct stat st {};
  if (sys::fstat(fd.get(), &st) == 0 && st.st_size > 0)
    content.reserve(size_t(st.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = sys::read(fd.get(), buffer, sizeof buffer);
    if (n == 0)
      return {};
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return lastError();
    }
    content.append(buffer, size_t(n));
  }
}

Result readRegularFile(PathRef path, size_t maxSize, std::string& content) {
  content.clear();
  // Opening a FIFO without a writer would wait; a regular file ignores the flag.
  Fd fd(sys::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.valid())
    return lastError();
  struct stat st {};
  if (sys::fstat(fd.get(), &st) != 0)
    return lastError();
  if (!S_ISREG(st.st_mode))
    return Result::fromErrno(EINVAL);
  if (static_cast<uint64_t>(st.st_size) > maxSize)
    return Result::fromErrno(EFBIG);
  // One byte more than the size shows a file that grew meanwhile.
  content.resize(size_t(st.st_size) + 1);
  size_t got = 0;
  while (got < content.size()) {
    const size_t wanted = content.size() - got;
    const ssize_t n = sys::read(fd.get(), content.data() + got, wanted);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return lastError();
    }
    got += size_t(n);
    // A regular file reads short only at its end.
    if (size_t(n) < wanted)
      break;
  }
  if (got > maxSize)
    return Result::fromErrno(EFBIG);
  content.resize(got);
  return {};
}

namespace {

// Whether a file is at the path. Only its absence is an answer: a file that
// could not be looked at would be replaced without its mode.
Result lookAt(PathRef path, struct stat& st, bool& there) {
  there = sys::lstat(path.c_str(), &st) == 0;
  return there || errno == ENOENT ? Result{} : lastError();
}

} // namespace

Result writeFileAtomic(PathRef path, std::string_view content) {
  fs::path target(path.c_str());
  struct stat old {};
  bool replacing = false;
  if (Result r = lookAt(path, old, replacing); !r)
    return r;
  // A link at the path (a managed dot-file) keeps pointing at the new content;
  // one that leads nowhere is not replaced by a file.
  if (replacing && S_ISLNK(old.st_mode)) {
    char* real = sys::realpath(path.c_str());
    if (!real)
      return lastError();
    target = real;
    ::free(real);
    if (Result r = lookAt(target, old, replacing); !r)
      return r;
  }
  if (replacing && S_ISDIR(old.st_mode))
    return Result::fromErrno(EISDIR);
  if (replacing) {
    if (Result r = refuseUnwritable(target); !r)
      return r;
  }

  Fd fd;
  fs::path temporary;
  Created made;
  if (Result r = createTemporary(folderOf(target), 0666, fd, temporary, made); !r)
    return r;
  Result r = writeAll(fd.get(), content.data(), content.size());
  if (r && replacing && sys::fchmod(fd.get(), old.st_mode & 07777) != 0)
    r = lastError();
  if (r && sys::fsync(fd.get()) != 0)
    r = lastError();
  if (fd.close() != 0)
    keepFirst(r, lastError());
  if (r && sys::rename(temporary.c_str(), target.c_str()) != 0)
    r = lastError();
  if (!r) {
    removeOwn(temporary, made);
    return r;
  }
  syncFolder(folderOf(target));
  return {};
}

} // namespace platform
