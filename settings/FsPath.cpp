#include "FsPath.h"

std::filesystem::path toFsPath(const QString& path) {
  const QByteArray utf8 = path.toUtf8();
  return std::filesystem::path(std::string(utf8.constData(), size_t(utf8.size())));
}

std::optional<QString> fromFsPath(const std::filesystem::path& path) {
  const std::string& native = path.native();
  QString text = QString::fromUtf8(native.data(), qsizetype(native.size()));
  // A lossy decode does not survive the round trip back to the same bytes.
  if (text.toUtf8() != QByteArray::fromRawData(native.data(), qsizetype(native.size())))
    return std::nullopt;
  return text;
}
