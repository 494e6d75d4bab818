#pragma once

#include "FileOps.h"

#include <sys/stat.h>

// A copy that takes its name only once complete.
namespace platform::posix {

// A link is copied as a link. With mayStayUnnamed the copy is made as a file
// without a name where the system allows it, else under a hidden temporary
// name.
Result copyFileNoReplace(PathRef from, PathRef to, bool mayStayUnnamed);

// Copies the regular file described by st over the target, through a hidden
// temporary name beside it.
Result copyFileReplace(PathRef from, PathRef to, struct stat& st);

} // namespace platform::posix
