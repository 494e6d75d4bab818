/*
 * Records a folder tree as a sorted map from relative path to entry, and derives from it the trees
 * an operation should leave. of() opens the root, then walk() recurses through descriptors
 * relative to each folder, using fstatat without following and O_NOFOLLOW, so a link is stored as
 * its text and never entered. Each transform returns a new snapshot, letting a test build the
 * expected state from the earlier one and compare it with ==. On a mismatch, sameTree prints at
 * most twelve differing paths through differences().
 */
#include "TreeSnapshot.h"

#include "UserFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>
#include <vector>

namespace {

using UserFiles::kDirFlags;
using UserFiles::namesIn;

// A strict descendant only: "a/b" is below "a", while "a" and "ab" are not.
bool below(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         path[folder.size()] == '/';
}

bool atOrBelow(const std::string& path, const std::string& folder) {
  return path == folder || below(path, folder);
}

std::string readAll(int fd) {
  std::string content;
  char buffer[64 * 1024];
  for (;;) {
    // A read error ends the loop just as end of file does, returning the bytes read so far.
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0)
      return content;
    content.append(buffer, size_t(n));
  }
}

const char* kindName(TreeSnapshot::Kind kind) {
  switch (kind) {
  case TreeSnapshot::Kind::File:
    return "file";
  case TreeSnapshot::Kind::Folder:
    return "folder";
  case TreeSnapshot::Kind::Link:
    return "link";
  case TreeSnapshot::Kind::Other:
    break;
  }
  return "other";
}

std::string describe(const TreeSnapshot::Entry& e) {
  std::ostringstream out;
  // Used only in failure reports: the mode is printed in octal and the checksum in hex.
  out << kindName(e.kind) << " mode " << std::oct << e.mode << std::dec;
  if (e.kind == TreeSnapshot::Kind::File)
    out << " size " << e.size << " sum " << std::hex << e.checksum << std::dec << " mtime "
        << e.modifiedNs;
  if (e.kind == TreeSnapshot::Kind::Link)
    out << " -> " << e.linkText;
  return out.str();
}

} // namespace

std::uint64_t checksumOf(const std::string& bytes) {
  // FNV-1a, 64 bits.
  std::uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

mode_t TreeSnapshot::newFolderMode() {
  // The umask can only be read by setting it, so it is set to 0 and restored at once; a umask of
  // 022 gives 0755.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0777 & ~mask;
}

TreeSnapshot TreeSnapshot::of(const std::string& root) {
  TreeSnapshot snapshot;
  // A root that cannot be opened as a folder, such as a missing path, a file or a link, gives an
  // empty snapshot.
  const int fd = ::open(root.c_str(), kDirFlags);
  if (fd >= 0) {
    snapshot.walk(fd, std::string());
    ::close(fd);
  }
  return snapshot;
}

void TreeSnapshot::walk(int dirFd, const std::string& prefix) {
  for (const std::string& name : namesIn(dirFd)) {
    const std::string path = prefix + name;
    Entry e;
    struct stat st {};
    if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      // When fstatat fails, the default entry of kind Other is stored, so the path still shows.
      entries_[path] = e;
      continue;
    }
    e.mode = st.st_mode & 07777;
    if (S_ISREG(st.st_mode)) {
      e.kind = Kind::File;
      e.size = std::uint64_t(st.st_size);
      // For example, 1600000000 s and 123456789 ns give 1600000000123456789.
      e.modifiedNs = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
      // A regular file that cannot be opened for reading is recorded as Other.
      const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
      if (fd >= 0) {
        e.checksum = checksumOf(readAll(fd));
        ::close(fd);
      } else {
        e.kind = Kind::Other;
      }
    } else if (S_ISLNK(st.st_mode)) {
      e.kind = Kind::Link;
      // readlinkat adds no terminating NUL, and a failure (n of -1) leaves the text empty.
      std::string text(size_t(st.st_size) + 1, '\0');
      const ssize_t n = ::readlinkat(dirFd, name.c_str(), text.data(), text.size());
      text.resize(n > 0 ? size_t(n) : 0);
      e.linkText = text;
    } else if (S_ISDIR(st.st_mode)) {
      e.kind = Kind::Folder;
      const int sub = ::openat(dirFd, name.c_str(), kDirFlags);
      if (sub >= 0) {
        // The folder's children are stored before the folder itself; the map sorts them
        // regardless.
        walk(sub, path + '/');
        ::close(sub);
      } else {
        e.kind = Kind::Other;
      }
    }
    entries_[path] = e;
  }
}

// renamed("Deep", "Deep-x") moves both "Deep" and "Deep/top.txt", while "Deeper" stays because
// atOrBelow needs the slash.
TreeSnapshot TreeSnapshot::renamed(const std::string& from, const std::string& to) const {
  TreeSnapshot result;
  for (const auto& [path, entry] : entries_)
    result.entries_[atOrBelow(path, from) ? to + path.substr(from.size()) : path] = entry;
  return result;
}

TreeSnapshot TreeSnapshot::withFileCopy(const std::string& from, const std::string& to) const {
  TreeSnapshot result = *this;
  // at() throws std::out_of_range when from is missing.
  result.entries_[to] = entries_.at(from);
  return result;
}

TreeSnapshot TreeSnapshot::withTreeCopy(const std::string& from, const std::string& to) const {
  TreeSnapshot result = *this;
  Entry folder;
  folder.kind = Kind::Folder;
  // Every copied folder, the top included, gets the new-folder mode, while files and links keep
  // their whole entry; the source entries stay as they were.
  folder.mode = newFolderMode();
  result.entries_[to] = folder;
  for (const auto& [path, entry] : entries_) {
    if (below(path, from))
      result.entries_[to + path.substr(from.size())] = entry.kind == Kind::Folder ? folder : entry;
  }
  return result;
}

TreeSnapshot TreeSnapshot::without(const std::string& path) const {
  TreeSnapshot result;
  for (const auto& [p, entry] : entries_) {
    if (!atOrBelow(p, path))
      result.entries_[p] = entry;
  }
  return result;
}

TreeSnapshot TreeSnapshot::withoutTimes() const {
  TreeSnapshot result = *this;
  for (auto& [path, entry] : result.entries_)
    entry.modifiedNs = 0;
  return result;
}

TreeSnapshot TreeSnapshot::withoutTemporaries() const {
  TreeSnapshot result;
  for (const auto& [path, entry] : entries_) {
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Only the last name component is tested, so entries inside a ".tessaly-" folder are kept
    // unless their own name carries the prefix too.
    if (name.rfind(".tessaly-", 0) != 0)
      result.entries_[path] = entry;
  }
  return result;
}

std::string TreeSnapshot::differences(const TreeSnapshot& other) const {
  std::ostringstream out;
  int shown = 0;
  const auto note = [&](const std::string& line) {
    // Every difference is counted, but only the first twelve are printed and the rest are summed
    // as "... N more".
    if (++shown <= 12)
      out << "  " << line << '\n';
  };
  for (const auto& [path, entry] : entries_) {
    const auto it = other.entries_.find(path);
    if (it == other.entries_.end())
      note("only before: " + path + " (" + describe(entry) + ")");
    else if (!(it->second == entry))
      note("changed: " + path + " (" + describe(entry) + " / " + describe(it->second) + ")");
  }
  for (const auto& [path, entry] : other.entries_) {
    if (!entries_.count(path))
      note("only after: " + path + " (" + describe(entry) + ")");
  }
  if (shown > 12)
    out << "  ... " << shown - 12 << " more\n";
  return out.str();
}

::testing::AssertionResult sameTree(const TreeSnapshot& expected, const TreeSnapshot& found) {
  // The whole maps are compared, and the report is built only on failure.
  if (expected == found)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the folder differs (expected / found):\n"
                                       << expected.differences(found);
}
