#include "SettingsFolder.h"

#include "DataFolders.h"
#include "FileOps.h"
#include "ListFiles.h"
#include "NativePath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <string>
#include <vector>

namespace SettingsFolder {

namespace {

std::string native(const QString& path) {
  return toNativePath(path).toStdString();
}

// A name no other writer uses: the process and a count within it.
QString freeStagingName(const QString& folder) {
  static int count = 0;
  const QFileInfo info(folder);
  return info.dir().filePath(QStringLiteral(".%1.new-%2-%3")
                                 .arg(info.fileName())
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(++count));
}

QString makeStaging(const QString& folder) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QString staging = freeStagingName(folder);
    const platform::Result made = platform::createFolder(native(staging));
    if (made)
      return staging;
    if (made.error != std::errc::file_exists)
      return QString();
  }
  return QString();
}

bool putInPlace(const QString& staging, const QString& folder) {
  const QFileInfo old(folder);
  if (!old.exists())
    return platform::renameNoReplace(native(staging), native(folder)).ok();
  QFile::setPermissions(staging, old.permissions());
  if (!platform::exchange(native(staging), native(folder)))
    return false;
  // The staging name now holds the old content, which nobody needs any more.
  platform::removeTree(native(staging));
  return true;
}

} // namespace

QStringList fileNames() {
  QStringList names{DataFolders::IniFileName.toString()};
  for (const ListFiles::List list : {ListFiles::List::Header, ListFiles::List::SpecialDeletion,
                                     ListFiles::List::FooterAddition}) {
    for (int langNum : {0, 1})
      names << ListFiles::fileName(list, langNum);
  }
  return names;
}

bool isComplete(const QString& folder) {
  const QDir dir(folder);
  for (const QString& name : fileNames()) {
    if (platform::kindOf(native(dir.filePath(name))) != platform::EntryKind::File)
      return false;
  }
  return true;
}

bool canWrite(const QString& folder) {
  QFileInfo info(folder);
  // A missing folder is made in the nearest folder that exists.
  while (!info.exists() && !info.isRoot())
    info = QFileInfo(info.absolutePath());
  return info.isDir() && info.isWritable();
}

CopyOutcome copyFiles(const QString& source, const QString& target, bool overwrite) {
  CopyOutcome outcome;
  const std::string from = native(source) + '/';
  const std::string to = native(target) + '/';
  std::vector<platform::DirEntry> entries;
  if (source.isEmpty() || !platform::listFolder(from.c_str(), entries))
    return outcome;
  for (const platform::DirEntry& entry : entries) {
    if (entry.kind == platform::EntryKind::Folder)
      continue;
    ++outcome.found;
    const std::string src = from + entry.name;
    const std::string dst = to + entry.name;
    const platform::Result copied =
        overwrite ? platform::copyReplace(src, dst) : platform::copyNoReplace(src, dst);
    if (!copied && !(!overwrite && copied.error == std::errc::file_exists))
      ++outcome.failed;
  }
  return outcome;
}

bool replace(const QString& folder, const Fill& fill) {
  if (!platform::createFolders(native(QFileInfo(folder).absolutePath())))
    return false;
  const QString staging = makeStaging(folder);
  if (staging.isEmpty())
    return false;
  const bool filled = copyFiles(folder, staging, false).failed == 0 && fill(staging) &&
                      isComplete(staging) && putInPlace(staging, folder);
  if (!filled)
    platform::removeTree(native(staging));
  return filled;
}

bool makeFrom(const QString& folder, const QStringList& sources) {
  const auto copySources = [&sources](const QString& target) {
    bool copied = true;
    for (const QString& source : sources)
      copied = copyFiles(source, target, false).failed == 0 && copied;
    return copied;
  };
  if (replace(folder, copySources))
    return true;
  platform::createFolders(native(folder));
  copySources(folder);
  return platform::isFolder(native(folder));
}

} // namespace SettingsFolder
