#include "TreeFingerprint.h"

#include "FileOps.h"
#include "NativePath.h"

#include <QCryptographicHash>

#include <algorithm>
#include <string>
#include <vector>

namespace TreeFingerprint {

namespace {

void addIdentity(QCryptographicHash& hash, const platform::Identity& id) {
  const bool folder = id.kind == platform::EntryKind::Folder;
  const std::int64_t fields[] = {std::int64_t(id.kind), std::int64_t(id.device),
                                 std::int64_t(id.inode), folder ? 0 : id.size,
                                 folder ? 0 : id.modifiedNs};
  hash.addData(QByteArrayView(reinterpret_cast<const char*>(fields), sizeof fields));
}

// Entries in name order, so that the digest does not follow the order in
// which the file system lists them.
bool addFolder(QCryptographicHash& hash, const std::string& path, const std::string& relative) {
  std::vector<platform::DirEntry> entries;
  if (!platform::listFolder(path, entries))
    return false;
  std::sort(
      entries.begin(), entries.end(),
      [](const platform::DirEntry& a, const platform::DirEntry& b) { return a.name < b.name; });
  for (const platform::DirEntry& entry : entries) {
    const std::string entryPath = path + '/' + entry.name;
    const std::string entryRelative = relative + '/' + entry.name;
    platform::Identity id;
    if (!platform::identityOf(entryPath, id))
      return false;
    hash.addData(QByteArrayView(entryRelative.data(), qsizetype(entryRelative.size() + 1)));
    addIdentity(hash, id);
    if (id.kind == platform::EntryKind::Folder && !addFolder(hash, entryPath, entryRelative))
      return false;
  }
  return true;
}

} // namespace

QByteArray of(const QString& folder) {
  const QByteArray native = toNativePath(folder);
  const std::string path(native.constData(), size_t(native.size()));
  platform::Identity top;
  if (!platform::identityOf(path, top) || top.kind != platform::EntryKind::Folder)
    return {};
  QCryptographicHash hash(QCryptographicHash::Sha256);
  addIdentity(hash, top);
  if (!addFolder(hash, path, std::string()))
    return {};
  return hash.result();
}

} // namespace TreeFingerprint
