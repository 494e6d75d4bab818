#include "ActionInstaller.h"

#include "FileOps.h"
#include "NativePath.h"

#include <QDir>
#include <QFileInfo>

#include <system_error>

namespace {

// Far more than any file of ours.
constexpr size_t kLargestOwnFile = 256 * 1024;

QString reason(const std::error_code& error) {
  return QString::fromLocal8Bit(error.message());
}

} // namespace

ActionInstaller::Report
ActionInstaller::install(const QList<FileManagerActions::File>& files) const {
  Report report = remove();
  for (const FileManagerActions::File& file : files)
    write(file, report);
  return report;
}

ActionInstaller::Report ActionInstaller::remove() const {
  Report report;
  removeOurs(folders_.serviceMenu(), report);
  removeOurs(folders_.formerOpenWithEntry(), report);
  for (const QString& folder : folders_.scriptFolders()) {
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
      removeOurs(dir.filePath(name), report);
    // Only an empty folder goes: the user may keep scripts of their own there.
    QDir().rmdir(folder);
  }
  return report;
}

void ActionInstaller::removeOurs(const QString& path, Report& report) const {
  const QByteArray native = toNativePath(path);
  if (platform::kindOf(native.constData()) != platform::EntryKind::File)
    return;
  std::string content;
  if (!platform::readRegularFile(native.constData(), kLargestOwnFile, content) ||
      !FileManagerActions::isOurs(QByteArray::fromStdString(content)))
    return;
  if (const platform::Result removed = platform::removeFile(native.constData()); !removed)
    report.problems << QStringLiteral("%1: not removed: %2").arg(path, reason(removed.error));
  else
    report.removed << path;
}

void ActionInstaller::write(const FileManagerActions::File& file, Report& report) const {
  const QByteArray native = toNativePath(file.path);
  const QByteArray folder = toNativePath(QFileInfo(file.path).path());
  platform::Result written = platform::createFolders(folder.constData());
  if (written) {
    const std::string_view content(file.content.constData(), size_t(file.content.size()));
    written =
        platform::writeFileNoReplace(native.constData(), content, file.executable ? 0777 : 0666);
  }
  if (written)
    report.written << file.path;
  else if (written.error == std::errc::file_exists)
    report.problems << QStringLiteral("%1: a file of that name that is not ours is in the way; "
                                      "left as it is")
                           .arg(file.path);
  else
    report.problems << QStringLiteral("%1: not written: %2").arg(file.path, reason(written.error));
}
