#pragma once

#include "FileOps.h"

#include <QString>

// The file operations of the renaming zones on QString paths. Each one keeps
// the long-path retry of the platform layer in its path: a failed first
// attempt is repeated with the prefixed paths where such a prefix exists.
namespace FileActions {

using platform::Result;

bool exists(const QString& path);
bool isFolder(const QString& path);
Result renameNoReplace(const QString& from, const QString& to);
Result copyNoReplace(const QString& from, const QString& to);
Result copyReplace(const QString& from, const QString& to);
Result createFolders(const QString& folder);
Result removeFile(const QString& path);
Result removeTree(const QString& folder);

} // namespace FileActions
