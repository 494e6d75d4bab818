#include "FileActions.h"

#include "FsPath.h"

namespace FileActions {

namespace {

std::filesystem::path fsPath(const QString& path, bool prefixed) {
  std::filesystem::path native = toFsPath(path);
  if (prefixed)
    native = platform::longPath(native, true);
  return native; // a path splits itself into components: copies are not cheap
}

template <class Op> Result twoPaths(Op op, const QString& from, const QString& to) {
  return platform::withLongPathRetry(
      [&](bool prefixed) { return op(fsPath(from, prefixed), fsPath(to, prefixed)); });
}

template <class Op> Result onePath(Op op, const QString& path) {
  return platform::withLongPathRetry([&](bool prefixed) { return op(fsPath(path, prefixed)); });
}

} // namespace

bool isFolder(const QString& path) {
  return platform::withLongPathRetry(
      [&](bool prefixed) { return platform::isFolder(fsPath(path, prefixed)); });
}

Result renameNoReplace(const QString& from, const QString& to) {
  return twoPaths(platform::renameNoReplace, from, to);
}

Result copyNoReplace(const QString& from, const QString& to) {
  return twoPaths(platform::copyNoReplace, from, to);
}

Result copyNoReplaceLongTarget(const QString& from, const QString& to) {
  return platform::withLongPathRetry([&](bool prefixed) {
    return platform::copyNoReplace(fsPath(from, prefixed),
                                   fsPath(to, platform::kHasLongPathPrefix));
  });
}

Result copyReplace(const QString& from, const QString& to) {
  return twoPaths(platform::copyReplace, from, to);
}

Result createFolders(const QString& folder) {
  return onePath(platform::createFolders, folder);
}

Result createFolder(const QString& folder) {
  return onePath(platform::createFolder, folder);
}

Result listFolder(const QString& folder, QList<FolderEntry>& entries) {
  std::vector<platform::DirEntry> found;
  const Result listed = onePath(
      [&found](const std::filesystem::path& path) {
        found.clear();
        return platform::listFolder(path, found);
      },
      folder);
  entries.clear();
  entries.reserve(qsizetype(found.size()));
  for (const platform::DirEntry& entry : found)
    entries.append({fromFsPath(entry.name).value_or(QString()), entry.kind});
  return listed;
}

Result removeFile(const QString& path) {
  return onePath(platform::removeFile, path);
}

Result removeTree(const QString& folder) {
  return onePath(platform::removeTree, folder);
}

} // namespace FileActions
