#include "OfficeDocument.h"

#include "FormatError.h"
#include "LegacyProperties.h"
#include "OoxmlProperties.h"
#include "ZipArchive.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr char CompoundFileSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

bool isCompoundFile(QIODevice& device) {
  return device.peek(8) == QByteArrayView(CompoundFileSignature, 8);
}

// Both kinds refuse damage by throwing; either way the document is not opened.
template <typename Read> std::optional<OfficeProperties> opened(Read read) {
  try {
    return read();
  } catch (const FormatError&) {
    return std::nullopt;
  }
}

} // namespace

std::optional<OfficeProperties> readOfficeDocument(const QString& fileName, OfficeApp app) {
  // Only a regular file: opening a FIFO or a device could block or never end.
  if (!QFileInfo(fileName).isFile())
    return std::nullopt;
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    return std::nullopt;
  if (isCompoundFile(file))
    return opened([&] { return readLegacyProperties(file, app); });
  file.close();
  return opened([&] { return readOoxmlProperties(ZipArchive(fileName), app); });
}

std::optional<OfficeProperties> readOfficeDocument(const QByteArray& bytes, OfficeApp app) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  if (isCompoundFile(buffer))
    return opened([&] { return readLegacyProperties(buffer, app); });
  return opened([&] { return readOoxmlProperties(ZipArchive(bytes), app); });
}
