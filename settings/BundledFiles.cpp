#include "BundledFiles.h"

#include <QDir>
#include <QFileInfo>

#ifndef TESSALY_BUNDLE_FROM_BINDIR
#define TESSALY_BUNDLE_FROM_BINDIR "../share/tessaly"
#endif

namespace BundledFiles {

QString locate(const QString& exeDirPath, const QString& name) {
  const QDir exeDir(exeDirPath);
  const QString beside = exeDir.filePath(name);
  if (QFileInfo::exists(beside))
    return beside;
  const QString installed =
      QDir::cleanPath(exeDir.filePath(QStringLiteral(TESSALY_BUNDLE_FROM_BINDIR) + u'/' + name));
  return QFileInfo::exists(installed) ? installed : beside;
}

} // namespace BundledFiles
