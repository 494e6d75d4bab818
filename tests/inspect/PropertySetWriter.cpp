/*
 * Builds property-set streams for tests in two stages. Each chained property call serializes its
 * value at once into a typed blob, padded to four bytes, and stores it under the last section.
 * stream() then lays out the header, the section table and every section, computing all offsets
 * from those blob sizes. Every property call writes into sections_.back(), so section() must be
 * called before any of them.
 */
#include "PropertySetWriter.h"

#include "LittleEndianBytes.h"

namespace {

// Pads with zero bytes up to a multiple of four: a 5-byte value gains 3, while an 8-byte value
// gains none because the outer % 4 turns 4 into 0.
QByteArray padded4(QByteArray data) {
  data.append(QByteArray((4 - data.size() % 4) % 4, '\0'));
  return data;
}

} // namespace

PropertySetWriter& PropertySetWriter::section(const QUuid& fmtid, int codePage) {
  sections_.push_back({fmtid, {}});
  // The code page goes in as property 1, a 16-bit integer; any negative code page writes no such
  // property.
  if (codePage >= 0)
    integer(1, I2, codePage);
  return *this;
}

PropertySetWriter& PropertySetWriter::raw(uint32_t id, uint16_t type, const QByteArray& value) {
  // A typed value is the 16-bit type, 16 zero bits, then the value bytes.
  sections_.back().properties.push_back({id, padded4(le16(type) + le16(0) + value)});
  return *this;
}

PropertySetWriter&
PropertySetWriter::dictionary(const std::vector<std::pair<uint32_t, QByteArray>>& names) {
  // The dictionary gets no type header: an entry count, then for each entry its id, its byte
  // length counting the closing zero, the name and the zero. Only the whole block is padded.
  QByteArray value = le32(static_cast<uint32_t>(names.size()));
  for (const auto& [id, name] : names)
    value += le32(id) + le32(static_cast<uint32_t>(name.size() + 1)) + name + '\0';
  sections_.back().properties.push_back({0, padded4(value)});
  return *this;
}

PropertySetWriter& PropertySetWriter::text8(uint32_t id, const QByteArray& bytes) {
  const QByteArray terminated = bytes + '\0';
  // The length prefix counts the added zero byte, so "ab" is stored with length 3.
  return raw(id, Lpstr, le32(static_cast<uint32_t>(terminated.size())) + terminated);
}

PropertySetWriter& PropertySetWriter::wide(uint32_t id, const QString& text) {
  return raw(id, Lpwstr, le32(static_cast<uint32_t>(text.size() + 1)) + utf16z(text));
}

PropertySetWriter& PropertySetWriter::integer(uint32_t id, VarType type, int64_t value) {
  // Ui1 takes one byte; I2, Ui2 and Bool take two; I8 takes eight; every other type takes four.
  // The casts keep only the low bytes of value.
  switch (type) {
  case Ui1:
    return raw(id, type, QByteArray(1, static_cast<char>(value)));
  case I2:
  case Ui2:
  case Bool:
    return raw(id, type, le16(static_cast<uint16_t>(value)));
  case I8:
    return raw(id, type, le64(static_cast<uint64_t>(value)));
  default:
    return raw(id, type, le32(static_cast<uint32_t>(value)));
  }
}

PropertySetWriter& PropertySetWriter::fileTime(uint32_t id, uint64_t value) {
  return raw(id, Filetime, le64(value));
}

QByteArray PropertySetWriter::stream() const {
  // The fixed header is 28 bytes, and each table entry adds 20 (a 16-byte format id and a 4-byte
  // offset). With one section, that section therefore starts at 48.
  QByteArray header = le16(0xFFFE) + le16(0) + le32(0x00020006) + QByteArray(16, '\0') +
                      le32(static_cast<uint32_t>(sections_.size()));
  const qsizetype headerSize = header.size() + 20 * static_cast<qsizetype>(sections_.size());

  QByteArray body;
  for (const Section& section : sections_) {
    // A section's offset counts from the start of the stream: the header and table size plus every
    // section already in body.
    header.append(guidBytes(section.fmtid) + le32(static_cast<uint32_t>(headerSize + body.size())));
    const auto count = static_cast<uint32_t>(section.properties.size());
    QByteArray index;
    QByteArray values;
    for (const Property& property : section.properties) {
      // Property offsets count from the section start: 8 bytes of size and count, 8 per index
      // entry, then the values before this one. One 8-byte value alone sits at 16, in a 24-byte
      // section.
      index.append(le32(property.id) + le32(8 + 8 * count + static_cast<uint32_t>(values.size())));
      values.append(property.typedValue);
    }
    body.append(le32(8 + 8 * count + static_cast<uint32_t>(values.size())) + le32(count) + index +
                values);
  }
  return header + body;
}
