/*
 * Reads the Orientation entry of IFD0 from a TIFF-layout Exif block, and builds the smallest block
 * that carries only that entry. TiffReader reads 16- and 32-bit values in the byte order that the
 * "II" or "MM" header names. Every read is checked first with fits(). Any structure that does not
 * parse falls back to 1. The builder always writes big-endian.
 */
#include "ExifOrientation.h"

#include <QtEndian>

namespace {

constexpr quint16 OrientationTag = 0x0112;
constexpr quint16 ShortType = 3;
constexpr int EntryBytes = 12;

class TiffReader {
public:
  explicit TiffReader(QByteArrayView tiff)
      : tiff_(tiff)
      , bigEndian_(tiff.startsWith("MM")) {}

  // Written as a subtraction so that a large 32-bit offset read from the file cannot overflow at +
  // size.
  bool fits(qint64 at, qint64 size) const { return at >= 0 && size <= tiff_.size() - at; }

  quint16 u16(qint64 at) const {
    const char* p = tiff_.data() + at;
    return bigEndian_ ? qFromBigEndian<quint16>(p) : qFromLittleEndian<quint16>(p);
  }

  quint32 u32(qint64 at) const {
    const char* p = tiff_.data() + at;
    return bigEndian_ ? qFromBigEndian<quint32>(p) : qFromLittleEndian<quint32>(p);
  }

private:
  QByteArrayView tiff_;
  bool bigEndian_;
};

} // namespace

int exifOrientation(QByteArrayView tiff) {
  if (!(tiff.startsWith(QByteArrayView("II*\0", 4)) || tiff.startsWith(QByteArrayView("MM\0*", 4))))
    return 1;
  const TiffReader reader(tiff);
  if (!reader.fits(0, 8))
    return 1;
  // Bytes 4 to 7 of the header hold IFD0's offset from the start of the TIFF block. The offset is
  // unsigned, so it is never negative.
  const qint64 ifd = reader.u32(4);
  if (!reader.fits(ifd, 2))
    return 1;
  const int entries = reader.u16(ifd);
  for (int i = 0; i < entries; ++i) {
    // Entries are 12 bytes each after the 2-byte count: tag, type, count and value. With IFD0 at
    // 8, entry 0 sits at 10 and entry 1 at 22.
    const qint64 entry = ifd + 2 + qint64(i) * EntryBytes;
    if (!reader.fits(entry, EntryBytes))
      return 1;
    if (reader.u16(entry) != OrientationTag)
      continue;
    // A tag of the wrong type or with a count other than 1 ends the search with upright, instead
    // of going on to a later entry.
    if (reader.u16(entry + 2) != ShortType || reader.u32(entry + 4) != 1)
      return 1;
    const int value = reader.u16(entry + 8);
    return value >= 1 && value <= 8 ? value : 1;
  }
  return 1;
}

QByteArray orientationOnlyExif(int orientation) {
  QByteArray tiff("MM\0*", 4);
  const auto append16 = [&tiff](quint16 v) {
    char b[2];
    qToBigEndian(v, b);
    tiff.append(b, 2);
  };
  const auto append32 = [&tiff](quint32 v) {
    char b[4];
    qToBigEndian(v, b);
    tiff.append(b, 4);
  };
  // The result is 26 bytes: an 8-byte header, a 2-byte count, one 12-byte entry and a 4-byte
  // next-IFD offset.
  append32(8); // IFD0 right after the header
  append16(1);
  append16(OrientationTag);
  append16(ShortType);
  append32(1);
  append16(quint16(orientation));
  // A SHORT value is left-justified in the 4-byte value field, so two zero bytes pad it.
  append16(0);
  append32(0); // no further IFD
  return tiff;
}
