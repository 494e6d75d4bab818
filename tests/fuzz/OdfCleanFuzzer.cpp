// libFuzzer target: the clean copy of OpenDocument packages on arbitrary
// bytes, with every option. A copy it could write must clean again.
#include "WriteCleanOpenDocument.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QTemporaryDir dir;
  const QString source = dir.filePath(QStringLiteral("in.odt"));
  const QString copy = dir.filePath(QStringLiteral("copy.odt"));
  const QString again = dir.filePath(QStringLiteral("again.odt"));
  if (!writeFile(source, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))) ||
      !writeFile(copy, {}) || !writeFile(again, {}))
    std::abort();
  const CleanOptions all{true, true, true, true, true, false};
  if (writeCleanOpenDocument(source, copy, all).ok() &&
      !writeCleanOpenDocument(copy, again, all).ok())
    std::abort();
  return 0;
}
