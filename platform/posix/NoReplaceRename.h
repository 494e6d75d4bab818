#pragma once

#include "FileOps.h"

namespace platform {

// The never-replacing rename for file systems that refuse RENAME_NOREPLACE:
// a file is hard-linked to the new name and then unlinked; a folder, which
// cannot be hard-linked, first claims the new name with mkdir() and is then
// renamed over that empty folder. Both claims fail when anything exists.
Result renameByLinkOrClaim(PathRef from, PathRef to);

// The never-replacing copy for file systems without unnamed temporary files:
// the copy is made under a hidden temporary name in the target's folder and
// published by a never-replacing rename once it is complete.
Result copyNoReplaceByRename(PathRef from, PathRef to);

} // namespace platform
