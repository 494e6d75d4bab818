#include "OfficeDocument.h"

#include "FileOps.h"
#include "FormatError.h"
#include "LegacyProperties.h"
#include "NativePath.h"
#include "OoxmlProperties.h"
#include "ZipArchive.h"

#include <QBuffer>
#include <QFile>

namespace {

constexpr char CompoundFileSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
// A document up to this size is read whole: one read instead of a seek and a
// read per entry.
constexpr qint64 WholeFileLimit = 4 * 1024 * 1024;

const QByteArrayView CompoundFileStart(CompoundFileSignature, 8);

bool isCompoundFile(QIODevice& device) {
  return device.peek(8) == CompoundFileStart;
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

std::optional<OfficeProperties> readOfficeDocument(const QString& fileName, OfficeApp app,
                                                   int ansiCodePage) {
  const QByteArray path = toNativePath(fileName);
  std::string content;
  const platform::Result read =
      platform::readRegularFile(path.constData(), WholeFileLimit, content);
  if (read.ok())
    return readOfficeDocument(QByteArray(content.data(), static_cast<qsizetype>(content.size())),
                              app, ansiCodePage);
  // Only a regular file: anything else was refused without waiting on it.
  if (read.error != std::errc::file_too_large)
    return std::nullopt;
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    return std::nullopt;
  if (isCompoundFile(file))
    return opened([&] { return readLegacyProperties(file, app, ansiCodePage); });
  file.close();
  return opened([&] { return readOoxmlProperties(ZipArchive(fileName), app); });
}

std::optional<OfficeProperties> readOfficeDocument(const QByteArray& bytes, OfficeApp app,
                                                   int ansiCodePage) {
  if (!bytes.startsWith(CompoundFileStart))
    return opened([&] { return readOoxmlProperties(ZipArchive(bytes), app); });
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  return opened([&] { return readLegacyProperties(buffer, app, ansiCodePage); });
}
