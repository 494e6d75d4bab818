#pragma once

#include "FileOps.h"

#include <sys/stat.h>

// What a replace must never remove.
namespace platform::posix {

// A rename over a file needs only the folder's permission: a file the user
// may not write must refuse the replace as a write into it would.
Result refuseUnwritable(PathRef path);
// A replace never removes what its own source (lstat'ed as fromSt) stands on
// (EINVAL), nor a file the user may not write; targetExists tells whether an
// entry stood at the target.
Result checkReplace(PathRef from, const struct stat& fromSt, PathRef to, bool& targetExists);

} // namespace platform::posix
