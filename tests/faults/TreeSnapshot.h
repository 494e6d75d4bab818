#pragma once

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <string>

#include <gtest/gtest.h>

// Everything below a folder, by path relative to it (bytes, "/" between
// names): the kind, the mode bits, the content's checksum and the
// modification time of each file, the text of each link. Walked with
// descriptors relative to their folder, never following a link, so trees
// deeper than the path length limit and names that are not UTF-8 are read
// as they are.
class TreeSnapshot {
public:
  enum class Kind { File, Folder, Link, Other };
  struct Entry {
    Kind kind = Kind::Other;
    mode_t mode = 0; // the permission bits
    std::uint64_t size = 0;
    std::uint64_t checksum = 0;  // files: of the content
    std::int64_t modifiedNs = 0; // files only
    std::string linkText;        // links only
    bool operator==(const Entry&) const = default;
  };
  using Entries = std::map<std::string, Entry>;

  // An unreadable entry is recorded as Other, so that it never matches.
  static TreeSnapshot of(const std::string& root);

  const Entries& entries() const { return entries_; }
  bool has(const std::string& path) const { return entries_.count(path) != 0; }
  const Entry& at(const std::string& path) const { return entries_.at(path); }
  bool operator==(const TreeSnapshot&) const = default;

  // --- what an operation should make of a tree ----------------------------
  // The entry and everything below it under another name.
  TreeSnapshot renamed(const std::string& from, const std::string& to) const;
  // A copy of a file (content, mode, time) or a link at another name; an
  // existing entry there is replaced.
  TreeSnapshot withFileCopy(const std::string& from, const std::string& to) const;
  // A copy of a folder tree: files and links as withFileCopy, folders new
  // with the mode a new folder gets.
  TreeSnapshot withTreeCopy(const std::string& from, const std::string& to) const;
  TreeSnapshot without(const std::string& path) const;
  // The same with every modification time cleared: for files that are
  // written anew, whose time is the moment of writing.
  TreeSnapshot withoutTimes() const;
  // The same without the hidden temporary files of the file services.
  TreeSnapshot withoutTemporaries() const;

  // Paths that differ between the two, for a failure report.
  std::string differences(const TreeSnapshot& other) const;

  // The mode of a folder the program creates (0777 less the umask).
  static mode_t newFolderMode();

private:
  void walk(int dirFd, const std::string& prefix);
  Entries entries_;
};

std::uint64_t checksumOf(const std::string& bytes);

// The two snapshots alike, or their differences.
::testing::AssertionResult sameTree(const TreeSnapshot& expected, const TreeSnapshot& found);
