/*
 * Builds a zip archive in memory from entries collected by add. Each entry keeps its bytes as they
 * will sit in the archive: raw-deflated for Deflated, and as given for any other method. It also
 * keeps the CRC-32 and size of the original data. declareSize and declareCrc then overwrite what
 * the most recent entry claims, so headers can disagree with the data. build writes each local
 * header with its data in order, then the central directory, then the end record that points at
 * it.
 */
#include "ZipWriter.h"

#include "LittleEndianBytes.h"

#include <zlib.h>

namespace {

// A negative window size selects raw deflate with no zlib header or trailer, which is the form zip
// entries hold. The output is sized by deflateBound, so a single Z_FINISH call completes the
// stream, and the buffer is then cut to total_out.
QByteArray rawDeflate(const QByteArray& data) {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  QByteArray out(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(data.size()))),
                 '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.truncate(static_cast<qsizetype>(stream.total_out));
  deflateEnd(&stream);
  return out;
}

// crc32(0, nullptr, 0) yields the starting value, so the result is the plain CRC-32 of the
// uncompressed bytes.
uint32_t crcOf(const QByteArray& data) {
  return static_cast<uint32_t>(crc32(crc32(0, nullptr, 0),
                                     reinterpret_cast<const Bytef*>(data.constData()),
                                     static_cast<uInt>(data.size())));
}

} // namespace

// CRC and size always come from the original data, not from the compressed bytes.
ZipWriter& ZipWriter::add(const QString& name, const QByteArray& data, Method method) {
  entries_.push_back({name.toUtf8(), method == Deflated ? rawDeflate(data) : data, method,
                      crcOf(data), static_cast<uint32_t>(data.size())});
  return *this;
}

// Only valid after add, since it rewrites entries_.back().
ZipWriter& ZipWriter::declareSize(uint32_t uncompressedSize) {
  entries_.back().size = uncompressedSize;
  return *this;
}

ZipWriter& ZipWriter::declareCrc(uint32_t crc) {
  entries_.back().crc = crc;
  return *this;
}

QByteArray ZipWriter::build() const {
  constexpr uint16_t Utf8Names = 0x0800;
  QByteArray archive;
  QByteArray directory;
  for (const Entry& e : entries_) {
    // Fields shared by the local header and the central directory entry.
    const QByteArray common = le16(Utf8Names) + le16(e.method) + le32(0) + le32(e.crc) +
                              le32(static_cast<uint32_t>(e.stored.size())) + le32(e.size) +
                              le16(static_cast<uint16_t>(e.name.size())) + le16(0);
    // Taken before the entry is appended: this is where its local header starts, and its central
    // record must point there.
    const auto offset = static_cast<uint32_t>(archive.size());
    archive += le32(0x04034b50) + le16(20) + common + e.name + e.stored;
    directory += le32(0x02014b50) + le16(20) + le16(20) + common + le16(0) + le16(0) + le16(0) +
                 le32(0) + le32(offset) + e.name;
  }
  // Narrowed to 16 bits, so past 65535 entries the written count wraps.
  const auto count = static_cast<uint16_t>(entries_.size());
  const auto directoryOffset = static_cast<uint32_t>(archive.size());
  archive += directory;
  archive += le32(0x06054b50) + le16(0) + le16(0) + le16(count) + le16(count) +
             le32(static_cast<uint32_t>(directory.size())) + le32(directoryOffset) + le16(0);
  return archive;
}
