#include "NativePath.h"

QByteArray toNativePath(const QString& path) {
  return path.toUtf8();
}

std::optional<QString> fromNativePath(std::string_view native) {
  QString text = QString::fromUtf8(native.data(), qsizetype(native.size()));
  // A lossy decode does not survive the round trip back to the same bytes.
  if (text.toUtf8() != QByteArray::fromRawData(native.data(), qsizetype(native.size())))
    return std::nullopt;
  return text;
}
