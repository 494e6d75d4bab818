#include "NativePath.h"

QByteArray toNativePath(const QString& path) {
  // The system would read such a path only up to the NUL: another file.
  if (path.contains(QChar(u'\0')))
    return {};
  return path.toUtf8();
}

std::optional<QString> fromNativePath(std::string_view native) {
  const QByteArrayView bytes(native.data(), qsizetype(native.size()));
  // Only valid UTF-8 survives the round trip back to the same bytes.
  if (!bytes.isValidUtf8())
    return std::nullopt;
  return QString::fromUtf8(bytes);
}
