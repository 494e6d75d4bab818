#include "PdfInfoPath.h"

#include <QDir>
#include <QStandardPaths>

QString pdfInfoPath(const QString& exeDirPath) {
  const QString name = QStringLiteral("pdfinfo");
  if (!exeDirPath.isEmpty()) {
    const QString bundled =
        QStandardPaths::findExecutable(name, {QDir(exeDirPath).filePath(QStringLiteral("xpdf"))});
    if (!bundled.isEmpty())
      return bundled;
  }
  return QStandardPaths::findExecutable(name);
}
