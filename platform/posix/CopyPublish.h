#pragma once

#include "FileOps.h"

// A copy that takes its name only once complete, never replacing.
namespace platform::posix {

// A link is copied as a link. With mayStayUnnamed the copy is made as a file
// without a name where the system allows it, else under a hidden temporary
// name.
Result copyFileNoReplace(PathRef from, PathRef to, bool mayStayUnnamed);

} // namespace platform::posix
