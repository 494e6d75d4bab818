#pragma once

#include <fcntl.h>
#include <sys/types.h>

#include <string>
#include <vector>

// Files as a user has them, made with plain system calls (never through the
// file services under test): content, mode bits and modification time.
namespace UserFiles {

void writeFile(const std::string& path, const std::string& content, mode_t mode = 0644,
               long long modifiedSeconds = 1600000000);
void makeFolder(const std::string& path, mode_t mode = 0755);
void makeLink(const std::string& text, const std::string& path);

// A folder tree of the given number of files in nested subfolders, with
// hidden entries, an empty folder, files of all sizes and modes, and links:
// to a file, to a folder, absolute, dangling and pointing at themselves.
void makeTree(const std::string& folder, int files);

// Content that differs from file to file.
std::string contentFor(int index, size_t size);

// A chain of nested folders, each name nameBytes long, deep enough that the
// path of the file at its bottom ("deepest.txt") exceeds PATH_MAX; made
// relative to each folder's descriptor. A file "top.txt" lies in the first.
void makeDeepTree(const std::string& folder, int levels, size_t nameBytes);

// Removes the entry and everything below it, never following a link, at any
// depth (std::filesystem::remove_all walks whole paths).
void removeTree(const std::string& path);

// Opens a folder relative to another's descriptor, never through a link.
constexpr int kDirFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// The names in the folder, without "." and "..".
std::vector<std::string> namesIn(int dirFd);

} // namespace UserFiles
