#include "FileActions.h"

#include "NativePath.h"

namespace FileActions {

namespace {

QByteArray native(const QString& path, bool prefixed) {
  QByteArray bytes = toNativePath(path);
  if (prefixed)
    bytes.prepend(platform::kLongPathPrefix.data(), qsizetype(platform::kLongPathPrefix.size()));
  return bytes;
}

template <class Op> Result twoPaths(Op op, const QString& from, const QString& to) {
  return platform::withLongPathRetry([&](bool prefixed) {
    return op(native(from, prefixed).constData(), native(to, prefixed).constData());
  });
}

template <class Op> Result onePath(Op op, const QString& path) {
  return platform::withLongPathRetry(
      [&](bool prefixed) { return op(native(path, prefixed).constData()); });
}

} // namespace

bool isFolder(const QString& path) {
  return platform::withLongPathRetry(
      [&](bool prefixed) { return platform::isFolder(native(path, prefixed).constData()); });
}

bool exists(const QString& path) {
  return platform::withLongPathRetry(
      [&](bool prefixed) { return platform::exists(native(path, prefixed).constData()); });
}

Result renameNoReplace(const QString& from, const QString& to) {
  return twoPaths(platform::renameNoReplace, from, to);
}

Result copyNoReplace(const QString& from, const QString& to) {
  return twoPaths(platform::copyNoReplace, from, to);
}

Result copyNoReplaceLongTarget(const QString& from, const QString& to) {
  return platform::withLongPathRetry([&](bool prefixed) {
    return platform::copyNoReplace(native(from, prefixed).constData(),
                                   native(to, platform::kHasLongPathPrefix).constData());
  });
}

Result copyReplace(const QString& from, const QString& to) {
  bool replaced = false;
  return copyReplace(from, to, replaced);
}

Result copyReplace(const QString& from, const QString& to, bool& replaced) {
  return twoPaths(
      [&replaced](platform::PathRef a, platform::PathRef b) {
        return platform::copyReplaceTelling(a, b, replaced);
      },
      from, to);
}

Result createFolders(const QString& folder) {
  return onePath(platform::createFolders, folder);
}

Result createFolder(const QString& folder) {
  return onePath(platform::createFolder, folder);
}

Result createUnfinishedFolder(const QString& folder, QString& made) {
  std::string path;
  const Result r = onePath(
      [&path](platform::PathRef in) { return platform::createUnfinishedFolder(in, path); }, folder);
  if (r)
    made = fromNativePath(path).value_or(QString());
  return r;
}

Result listFolder(const QString& folder, QList<FolderEntry>& entries) {
  std::vector<platform::DirEntry> found;
  const Result listed = onePath(
      [&found](platform::PathRef path) {
        found.clear();
        return platform::listFolder(path, found);
      },
      folder);
  entries.clear();
  entries.reserve(qsizetype(found.size()));
  for (const platform::DirEntry& entry : found)
    entries.append({fromNativePath(entry.name).value_or(QString()), entry.kind});
  return listed;
}

Result removeFile(const QString& path) {
  return onePath(platform::removeFile, path);
}

Result removeTree(const QString& folder) {
  return onePath(platform::removeTree, folder);
}

} // namespace FileActions
