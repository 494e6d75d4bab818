#pragma once

#include "FileOps.h"

#include <QList>
#include <QString>

// The file operations of the renaming zones on QString paths. Each one keeps
// the long-path retry of the platform layer in its path: a failed first
// attempt is repeated with the prefixed paths where such a prefix exists.
namespace FileActions {

using platform::Result;

struct FolderEntry {
  QString name; // empty when the name on disk is not valid UTF-8
  platform::EntryKind kind;
};

bool isFolder(const QString& path);
// Anything at the path, a dangling link included.
bool exists(const QString& path);
Result renameNoReplace(const QString& from, const QString& to);
Result copyNoReplace(const QString& from, const QString& to);
// As copyNoReplace, but the first attempt already has the long-path prefix in
// front of the target (not of the source).
Result copyNoReplaceLongTarget(const QString& from, const QString& to);
Result copyReplace(const QString& from, const QString& to);
// As above; replaced tells whether an entry stood at the target.
Result copyReplace(const QString& from, const QString& to, bool& replaced);
Result createFolders(const QString& folder);
// Creates one folder; fails when anything already exists at the path.
Result createFolder(const QString& folder);
// A new, empty folder under a fresh hidden name in the folder; made receives
// its path.
Result createUnfinishedFolder(const QString& folder, QString& made);
// Every entry but "." and "..", in the order the file system delivers them.
Result listFolder(const QString& folder, QList<FolderEntry>& entries);
Result removeFile(const QString& path);
Result removeTree(const QString& folder);

} // namespace FileActions
