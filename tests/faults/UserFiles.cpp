/*
 * Makes and removes the tests' files and folders with plain system calls. Each creation failure
 * throws std::runtime_error through fail(), so a broken setup stops the test instead of leaving a
 * half-made tree, while removal ignores errors. Deep trees are made and removed through
 * descriptors relative to each folder, opened with kDirFlags so a link is never followed, which
 * keeps every path handed to the kernel one name long.
 */
#include "UserFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <stdexcept>
#include <vector>

namespace UserFiles {

namespace {

[[noreturn]] void fail(const std::string& what, const std::string& path) {
  // The message reads, for example, "cannot write top.txt".
  throw std::runtime_error("cannot " + what + " " + path);
}

void writeAt(int dirFd, const char* name, const std::string& content) {
  // O_EXCL makes an existing name fail; the mode here is 0644 less the umask, since nothing
  // changes it later.
  const int fd = ::openat(dirFd, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  const bool written =
      fd >= 0 && ::write(fd, content.data(), content.size()) == ssize_t(content.size());
  // Short-circuiting means close is never called on a descriptor that failed to open.
  if (fd < 0 || ::close(fd) != 0 || !written)
    fail("write", name);
}

// Works depth-first, removing children before their folder and ignoring errors.
void removeBelow(int dirFd) {
  for (const std::string& name : namesIn(dirFd)) {
    // Only a real folder opens with these flags; a link to one does not.
    const int sub = ::openat(dirFd, name.c_str(), kDirFlags);
    if (sub >= 0) {
      removeBelow(sub);
      ::close(sub);
    }
    ::unlinkat(dirFd, name.c_str(), sub >= 0 ? AT_REMOVEDIR : 0);
  }
}

} // namespace

std::vector<std::string> namesIn(int dirFd) {
  std::vector<std::string> names;
  // closedir also closes the descriptor that fdopendir was given, so the loop works on a duplicate
  // and the caller's dirFd stays open.
  const int copy = ::dup(dirFd);
  DIR* dir = copy >= 0 ? ::fdopendir(copy) : nullptr;
  if (!dir) {
    if (copy >= 0)
      ::close(copy);
    return names;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..")
      names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

void writeFile(const std::string& path, const std::string& content, mode_t mode,
               long long modifiedSeconds) {
  // The file is created as 0600, and the requested mode is set afterwards with fchmod, so the
  // umask does not cut it.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0)
    fail("create", path);
  const bool written = ::write(fd, content.data(), content.size()) == ssize_t(content.size());
  // Access time gets whole seconds, while modification time gets 123456789 ns on top, so a copy
  // that loses nanoseconds shows up in a snapshot.
  const struct timespec times[2] = {{modifiedSeconds, 0}, {modifiedSeconds, 123456789}};
  const bool kept = ::fchmod(fd, mode) == 0 && ::futimens(fd, times) == 0;
  if (::close(fd) != 0 || !written || !kept)
    fail("write", path);
}

void makeFolder(const std::string& path, mode_t mode) {
  // chmod follows mkdir because mkdir's mode is reduced by the umask.
  if (::mkdir(path.c_str(), mode) != 0 || ::chmod(path.c_str(), mode) != 0)
    fail("make the folder", path);
}

void makeLink(const std::string& text, const std::string& path) {
  if (::symlink(text.c_str(), path.c_str()) != 0)
    fail("make the link", path);
}

std::string contentFor(int index, size_t size) {
  std::string content;
  content.reserve(size);
  // A linear congruential sequence seeded from index, emitting lowercase letters: the same index
  // always gives the same bytes, and contentFor(1, 5) is a prefix of contentFor(1, 10).
  unsigned state = 2166136261u ^ unsigned(index);
  while (content.size() < size) {
    state = state * 1103515245u + 12345u;
    content.push_back(char('a' + (state >> 16) % 26));
  }
  return content;
}

void makeTree(const std::string& folder, int files) {
  static constexpr std::array<const char*, 5> kFolders = {"", "docs/", "docs/old/", "pics/",
                                                          ".cache/"};
  static constexpr std::array<mode_t, 6> kModes = {0644, 0600, 0755, 0666, 0444, 0640};
  static constexpr std::array<size_t, 5> kSizes = {0, 1, 700, 4096, 70000};
  makeFolder(folder);
  for (const char* sub : kFolders) {
    if (*sub)
      makeFolder(folder + '/' + sub, 0750);
  }
  makeFolder(folder + "/empty");
  for (int i = 0; i < files; ++i) {
    // For example, i = 7 goes to "docs/old/file7" with 707 bytes, mode 0600 and time 1500000007,
    // and i = 17 becomes the hidden "docs/old/.file17".
    const std::string sub = kFolders[size_t(i) % kFolders.size()];
    const std::string name = (i % 17 == 0 ? "." : "") + std::string("file") + std::to_string(i);
    writeFile(folder + '/' + sub + name,
              contentFor(i, kSizes[size_t(i) % kSizes.size()] + size_t(i)),
              kModes[size_t(i) % kModes.size()], 1500000000 + i);
  }
  // file1 lands in docs/ because 1 % 5 picks "docs/", so this link resolves only when files is at
  // least 2.
  makeLink("docs/file1", folder + "/to-file");
  makeLink("docs", folder + "/to-folder");
  makeLink("/nowhere/at/all", folder + "/absolute");
  makeLink("missing", folder + "/dangling");
  // docs/loop points at itself, and docs/old/up points back at docs.
  makeLink("loop", folder + "/docs/loop");
  makeLink("..", folder + "/docs/old/up");
}

void makeDeepTree(const std::string& folder, int levels, size_t nameBytes) {
  makeFolder(folder);
  // Each level is opened relative to the previous one, which is then closed, so at most two
  // descriptors are open at once.
  int fd = ::open(folder.c_str(), kDirFlags);
  if (fd < 0)
    fail("open", folder);
  writeAt(fd, "top.txt", contentFor(1, 100));
  for (int level = 0; level < levels; ++level) {
    // Makes nameBytes - 3 copies of 'd' followed by the three digits of 100 + level, e.g.
    // "ddd…d107".
    const std::string name = std::string(nameBytes - 3, 'd') + std::to_string(100 + level);
    const int sub =
        ::mkdirat(fd, name.c_str(), 0755) == 0 ? ::openat(fd, name.c_str(), kDirFlags) : -1;
    ::close(fd);
    if (sub < 0)
      fail("make a deep folder below", folder);
    fd = sub;
  }
  writeAt(fd, "deepest.txt", contentFor(2, 100));
  ::close(fd);
}

void removeTree(const std::string& path) {
  const int fd = ::open(path.c_str(), kDirFlags);
  // An entry that does not open as a folder, including a link to one, is unlinked as a single
  // entry.
  if (fd < 0) {
    ::unlink(path.c_str());
    return;
  }
  removeBelow(fd);
  ::close(fd);
  ::rmdir(path.c_str());
}

} // namespace UserFiles
