#pragma once

// Reading and assembling large files without paying for each page twice:
// a fresh page of memory costs more to map than to fill, and data the copy
// keeps unchanged need not pass through the program at all.

#include "FileOps.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// One piece of a file being assembled: bytes of its own, or, when bytes is
// empty, length bytes of the source from offset.
struct FilePiece {
  std::string_view bytes;
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
};

// The whole of a file in memory, owned, with the file kept open read-only
// so that ranges copied later come from the same file; empty until read.
class FileImage {
public:
  FileImage() = default;
  FileImage(const FileImage&) = delete;
  FileImage& operator=(const FileImage&) = delete;
  ~FileImage();

  const char* data() const { return static_cast<const char*>(memory_); }
  std::size_t size() const { return size_; }

private:
  friend Result readWholeFile(PathRef, std::size_t, FileImage&);
  friend Result writePieces(const FileImage&, PathRef, const std::vector<FilePiece>&);
  void reset();
  int fd_ = -1;
  void* memory_ = nullptr;
  std::size_t mapped_ = 0;
  std::size_t size_ = 0;
};

// Reads a whole regular file of at most maxSize bytes, in large pages where
// the system has them. Anything else (a FIFO, a device, a folder) is refused
// with EINVAL without waiting on it, a larger file with EFBIG.
Result readWholeFile(PathRef path, std::size_t maxSize, FileImage& image);

// Writes the pieces in order into the existing target (never created here),
// the ranges copied from the file read into source by the kernel where the
// file systems allow. A source that shrank meanwhile is an error (EIO),
// never a short copy.
Result writePieces(const FileImage& source, PathRef target, const std::vector<FilePiece>& pieces);

// Keeps the memory the process frees for its next use instead of handing it
// back at once: for a short run that takes and frees large buffers again and
// again (a compressor for each part of a package), where mapping fresh pages
// costs more than the work done in them.
void keepFreedMemory();

// Makes the names given to entries of the folder last, once for many.
Result syncFolderNames(PathRef folder);

} // namespace platform
