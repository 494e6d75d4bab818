#pragma once

// The file services of the operating system, behind plain C++ types. This is
// the only place that calls them; it includes no Qt header. One source per
// system implements it (posix/ now).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

// A path as the system takes it: NUL-terminated bytes, borrowed for the
// length of one call. Callers hand over the bytes they already hold, so no
// path is copied or split on the way to the system call.
class PathRef {
public:
  PathRef(const char* path)
      : path_(path) {}
  PathRef(const std::string& path)
      : path_(path.c_str()) {}
  PathRef(const fs::path& path)
      : path_(path.c_str()) {}
  const char* c_str() const { return path_; }

private:
  const char* path_;
};

// Outcome of one operation: an empty error is success.
struct Result {
  std::error_code error;

  bool ok() const { return !error; }
  explicit operator bool() const { return ok(); }
  static Result fromErrno(int err) { return {std::error_code(err, std::generic_category())}; }
};

// --- what is there ---------------------------------------------------------

enum class EntryKind { Missing, File, Folder, Symlink, Other };

// The kind of the entry itself; a symbolic link is never followed.
EntryKind kindOf(PathRef path);
// Anything at the path, a dangling link included.
bool exists(PathRef path);
// A real folder, not a link to one.
bool isFolder(PathRef path);

struct DirEntry {
  std::string name;
  EntryKind kind;
};
// Every entry of a folder except "." and "..", hidden ones included, in the
// order the file system delivers them.
Result listFolder(PathRef folder, std::vector<DirEntry>& entries);

// Times of the file a link points to; the birth time only where the file
// system keeps it.
struct FileTimes {
  std::optional<std::chrono::system_clock::time_point> created; // not every file system keeps it
  std::chrono::system_clock::time_point accessed;
  std::chrono::system_clock::time_point modified;
};
Result fileTimes(PathRef path, FileTimes& times);

// Who an entry is and what it held when asked, enough to tell later whether
// the entry at a path is still the same one, unchanged. A symbolic link is
// described itself, never followed.
struct Identity {
  EntryKind kind = EntryKind::Missing;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedNs = 0; // since the epoch

  bool operator==(const Identity&) const = default;
};
Result identityOf(PathRef path, Identity& identity);
// Whether an entry described now is the one described then: the same kind,
// device and inode and, for everything but a folder, the same size and
// modification time. A folder's own times follow its content, and a folder
// changed inside is still the same folder.
bool sameItem(const Identity& now, const Identity& then);

// --- changing names and content ---------------------------------------------
// A source that is a symbolic link is copied as a link with the same link
// text, never followed; copies of regular files keep the mode bits and the
// access and modification times. Any other kind of source (a FIFO, a device,
// a folder) is refused before anything is created. A failed copy removes
// only what it created itself.

// Renames, never replacing an existing target (enforced by the system call,
// also where the file system lacks the kernel's no-replace flag).
Result renameNoReplace(PathRef from, PathRef to);
// Swaps two existing entries in one step, so that each name always stands for
// one whole entry; refused (nothing changed) where the file system cannot.
Result exchange(PathRef first, PathRef second);
// Copies, failing when anything exists at the target. The copy takes its
// name only once it is complete, so an interrupted copy never leaves a short
// file under the target's name.
Result copyNoReplace(PathRef from, PathRef to);
// Copies over an existing target by way of a temporary file in the target's
// folder and a rename, so the old target is never half-written. Refused with
// EINVAL when the target is what the source stands on: the file the source
// resolves to (under any of its names) or a link on the way there; refused
// with the system's error when the user may not write the target.
Result copyReplace(PathRef from, PathRef to);
// As above; replaced tells whether an entry stood at the target, so that the
// caller knows whether anything was replaced or a new file made.
Result copyReplaceTelling(PathRef from, PathRef to, bool& replaced);
// Creates the folder and its missing parents; success when it already is one.
Result createFolders(PathRef folder);
// Creates one folder whose parent exists; fails when anything is at the path.
Result createFolder(PathRef folder);
// Creates a new, empty folder under a fresh hidden name in the folder (named
// as unfinished work, for a tree that takes its real name only once
// complete); made receives its path.
Result createUnfinishedFolder(PathRef folder, std::string& made);
// Removes one entry that is not a folder (a link itself, never its target).
Result removeFile(PathRef path);
// Removes a folder with everything below it, never following a symbolic link.
Result removeTree(PathRef folder);

// --- whole files ------------------------------------------------------------

Result readFile(PathRef path, std::string& content);
// Reads a whole regular file of at most maxSize bytes. Anything else (a FIFO,
// a device, a folder) is refused with EINVAL without waiting on it, a larger
// file with EFBIG.
Result readRegularFile(PathRef path, size_t maxSize, std::string& content);
// Writes the whole file or nothing: a temporary file beside it is renamed
// over the old one only once it is complete and flushed. An existing file
// keeps its mode and is refused when the user may not write it; a link at the
// path is followed, so the link stays.
Result writeFileAtomic(PathRef path, std::string_view content);
// Writes a new file, never replacing anything at the path; like a copy it
// takes its name only once complete. mode is the creation mode, before the
// umask.
Result writeFileNoReplace(PathRef path, std::string_view content, unsigned mode = 0666);

// --- files another writer fills --------------------------------------------
// For content written by a library that takes a path: the file is made empty
// under a hidden name beside its target, filled, finished and only then
// published under the target's name, never replacing anything.

// Creates a new, empty file (mode 0600) under a fresh hidden name in the
// folder, ending in extension; never opens an existing one. made receives
// its path.
Result createHiddenFile(PathRef folder, std::string_view extension, std::string& made);
// Gives a filled file its permission bits (mode & 0777) and makes its content
// last. Refused with EINVAL when the path names no regular file.
Result finishWrittenFile(PathRef path, unsigned mode);
// Gives a finished file the target's name, never replacing anything there,
// and makes the new name last.
Result publishWrittenFile(PathRef from, PathRef to);
// The permission bits of the file the path names (a link is followed).
Result permissionsOf(PathRef path, unsigned& mode);

// --- long paths ---------------------------------------------------------------
// Windows retries a failed operation once with the long-path prefix in front
// of every path. Linux has no such prefix, so the first result stands.

inline constexpr bool kHasLongPathPrefix = false;

inline constexpr std::string_view kLongPathPrefix = "\\\\?\\";

// Runs op(false) and, only where the prefix exists and the first attempt
// failed, op(true); the last result counts.
template <class Op> auto withLongPathRetry(Op&& op) {
  auto result = op(false);
  if constexpr (kHasLongPathPrefix) {
    if (!result)
      result = op(true);
  }
  return result;
}

} // namespace platform
