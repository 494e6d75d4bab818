/*
 * Walks a PNG chunk by chunk and copies the critical chunks and the listed ancillary ones as they
 * stand, after verifying each chunk's length, CRC and position. The walk stops at IEND, so
 * trailing bytes are never read. An orientation found in an eXIf chunk is put back as a fresh eXIf
 * chunk placed before the first IDAT.
 */
#include "PngFilter.h"

#include "ExifOrientation.h"

#include <QtEndian>

#include <zlib.h>

namespace {

constexpr qsizetype ChunkFrame = 12; // length, type, CRC
constexpr quint32 MaxChunkBytes = 0x7FFFFFFF;

// The image, its palette and transparency, how its colours are meant, its
// pixel size and animation: everything a viewer needs to show the same pixels.
bool keepsAncillary(QByteArrayView type) {
  static const QByteArrayView kept[] = {"tRNS", "gAMA", "cHRM", "sRGB", "iCCP",
                                        "sBIT", "pHYs", "bKGD", "hIST", "cICP",
                                        "mDCv", "cLLi", "acTL", "fcTL", "fdAT"};
  for (QByteArrayView name : kept)
    if (type == name)
      return true;
  return false;
}

bool isCritical(QByteArrayView type) {
  // Under the PNG format, a lowercase first letter (bit 5 set) marks an ancillary chunk. type
  // always holds 4 bytes here.
  return (uchar(type[0]) & 0x20) == 0;
}

bool knownCritical(QByteArrayView type) {
  return type == "IHDR" || type == "PLTE" || type == "IDAT" || type == "IEND";
}

quint32 crcOf(QByteArrayView typeAndBody) {
  // crc32(0, nullptr, 0) gives zlib's starting value. The checksum covers the type and body but
  // not the length.
  return quint32(crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(typeAndBody.data()),
                       uInt(typeAndBody.size())));
}

QByteArray chunk(QByteArrayView type, const QByteArray& body) {
  QByteArray bytes(4, '\0');
  qToBigEndian<quint32>(quint32(body.size()), bytes.data());
  bytes += type.toByteArray() + body;
  char crc[4];
  qToBigEndian<quint32>(crcOf(QByteArrayView(bytes).sliced(4)), crc);
  return bytes.append(crc, 4);
}

} // namespace

std::optional<QByteArray> filterPng(QByteArrayView png) {
  if (!png.startsWith(PngSignature))
    return std::nullopt;
  QByteArray out = PngSignature.toByteArray();
  // The output is at most the input plus the one added eXIf chunk.
  out.reserve(png.size());
  qsizetype firstData = -1;
  int orientation = 1;
  for (qsizetype at = PngSignature.size();;) {
    if (png.size() - at < ChunkFrame)
      return std::nullopt;
    const quint32 length = qFromBigEndian<quint32>(png.data() + at);
    // Enforces the PNG cap of 2^31 - 1 on a chunk's length, and requires the body and CRC to lie
    // inside the input. A missing IEND ends here, once fewer than 12 bytes remain.
    if (length > MaxChunkBytes || qint64(length) > png.size() - at - ChunkFrame)
      return std::nullopt;
    const QByteArrayView type = png.sliced(at + 4, 4);
    const QByteArrayView body = png.sliced(at + 8, length);
    const QByteArrayView whole = png.sliced(at, ChunkFrame + length);
    if (qFromBigEndian<quint32>(whole.data() + 8 + length) != crcOf(whole.sliced(4, 4 + length)))
      return std::nullopt;
    // Rejects both a first chunk that is not IHDR and an IHDR found anywhere later.
    if ((at == PngSignature.size()) != (type == "IHDR"))
      return std::nullopt;
    at += whole.size();
    if (isCritical(type) && !knownCritical(type))
      return std::nullopt;
    // Each eXIf is read until one gives an orientation other than upright. The original eXIf
    // chunks themselves are never copied.
    if (type == "eXIf" && orientation == 1)
      orientation = exifOrientation(body);
    // The output position is recorded before this IDAT is appended, so the inserted eXIf lands in
    // front of all image data.
    if (type == "IDAT" && firstData < 0)
      firstData = out.size();
    if (isCritical(type) || keepsAncillary(type))
      out.append(whole.data(), whole.size());
    if (type == "IEND")
      break;
  }
  // A PNG without any IDAT is treated as damaged.
  if (firstData < 0)
    return std::nullopt;
  if (orientation != 1)
    out.insert(firstData, chunk("eXIf", orientationOnlyExif(orientation)));
  return out;
}
