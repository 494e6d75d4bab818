#pragma once

#include "FileOps.h"

// What a replace must never remove.
namespace platform::posix {

// A rename over a file needs only the folder's permission: a file the user
// may not write must refuse the replace as a write into it would.
Result refuseUnwritable(PathRef path);
// A replace never removes what its own source stands on (EINVAL), nor a file
// the user may not write.
Result checkReplace(PathRef from, PathRef to);
// As above; targetExists tells whether an entry stood at the target.
Result checkReplace(PathRef from, PathRef to, bool& targetExists);

} // namespace platform::posix
