#pragma once

#include "Fd.h"
#include "FileOps.h"
#include "LastError.h"
#include "SystemCalls.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>

// Walking the entries of an open folder, and removing what is below one.
namespace platform::posix {

EntryKind kindFromMode(mode_t mode);

inline bool isDotOrDotDot(const char* name) {
  return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// The kind of the entry itself, asked of the file system only where the
// listing left it open.
EntryKind kindOfEntry(int dirFd, const dirent* entry);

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

// Removes everything below the open folder, never following a link; goes on
// past failures and reports the first.
Result removeContents(Fd folder);

} // namespace platform::posix
