#pragma once

#include "FileOps.h"

#include <sys/stat.h>

#include <string>

// Copies of symbolic links: the same link text, never followed.
namespace platform::posix {

Result readLinkText(PathRef link, const struct stat& st, std::string& text);
// Fails when anything is at the target.
Result copyLinkNoReplace(PathRef from, PathRef to, const struct stat& st);
// Replaces the target by way of a link under a temporary name.
Result copyLinkReplace(PathRef from, PathRef to, const struct stat& st);

} // namespace platform::posix
