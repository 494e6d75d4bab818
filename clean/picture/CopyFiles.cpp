/*
 * Reads a whole original under a size cap and writes a copy over a target. Each one turns a Qt
 * file error into the same message in Japanese and English.
 */
#include "CopyFiles.h"

#include <QFile>

FileBytes readOriginal(const QString& path, qint64 maxBytes) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {{},
            {QStringLiteral("元のファイルを開けません: ") + file.errorString(),
             QStringLiteral("The original cannot be opened: ") + file.errorString()}};
  // The size is checked before readAll, so an oversized file is never loaded. maxBytes >> 20 gives
  // whole megabytes: 256 * 1024 * 1024 shows as 256.
  if (file.size() > maxBytes)
    return {{},
            {QStringLiteral("%1 MB を超えるファイルは扱えません").arg(maxBytes >> 20),
             QStringLiteral("Files larger than %1 MB are not handled").arg(maxBytes >> 20)}};
  FileBytes read{file.readAll(), {}};
  // readAll itself reports no failure, so the device's error is checked after it.
  if (file.error() != QFileDevice::NoError)
    read.error = {QStringLiteral("元のファイルを読めません: ") + file.errorString(),
                  QStringLiteral("The original cannot be read: ") + file.errorString()};
  return read;
}

FindingText writeCopy(const QString& target, const QByteArray& bytes) {
  QFile file(target);
  // The chain stops at the first failed step. A write shorter than bytes counts as a failure, and
  // flush pushes buffered bytes out, so a full disk shows up here rather than as a short copy.
  const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                       file.write(bytes) == bytes.size() && file.flush();
  if (written && file.error() == QFileDevice::NoError)
    return {};
  return {QStringLiteral("コピーを書き込めません: ") + file.errorString(),
          QStringLiteral("The copy cannot be written: ") + file.errorString()};
}
