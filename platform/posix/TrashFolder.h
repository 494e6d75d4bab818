#pragma once

#include "FileOps.h"

#include <sys/types.h>

// Finding, and making where missing, the trash an item goes to.
namespace platform::posix {

struct TrashFolder {
  fs::path folder; // holds files/ and info/, both there when found
  // The top of the item's mount for a trash there, whose Path= entries are
  // relative to it; empty for the home trash, whose entries are absolute.
  fs::path topdir;
};

// The trash for an item on device itemDevice whose folder, with every link
// resolved, is realFolder. On failure the folder tried, if any, is named.
Result findTrash(const fs::path& realFolder, dev_t itemDevice, TrashFolder& trash);

} // namespace platform::posix
