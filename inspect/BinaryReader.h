#pragma once

#include "FormatError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QUuid>
#include <QtEndian>

#include <cstdint>

// Little-endian reads at offsets of an untrusted buffer. Every read is checked
// against the buffer's end and throws FormatError instead of reading past it.
class BinaryReader {
public:
  explicit BinaryReader(QByteArrayView data)
      : data_(data) {}

  qsizetype size() const { return data_.size(); }

  bool fits(uint64_t offset, uint64_t length) const {
    const auto size = static_cast<uint64_t>(data_.size());
    return offset <= size && length <= size - offset;
  }
  void require(uint64_t offset, uint64_t length) const {
    if (!fits(offset, length))
      throw FormatError("structure runs past the end of its data");
  }

  uint8_t u8(uint64_t offset) const { return static_cast<uint8_t>(at(offset, 1)[0]); }
  uint16_t u16(uint64_t offset) const { return qFromLittleEndian<uint16_t>(at(offset, 2)); }
  uint32_t u32(uint64_t offset) const { return qFromLittleEndian<uint32_t>(at(offset, 4)); }
  uint64_t u64(uint64_t offset) const { return qFromLittleEndian<uint64_t>(at(offset, 8)); }
  QByteArrayView bytes(uint64_t offset, uint64_t length) const {
    return QByteArrayView(at(offset, length), static_cast<qsizetype>(length));
  }
  // A GUID as stored: three little-endian fields, then eight bytes.
  QUuid uuid(uint64_t offset) const {
    const auto* b = reinterpret_cast<const uchar*>(at(offset, 16)) + 8;
    return QUuid(u32(offset), u16(offset + 4), u16(offset + 6), b[0], b[1], b[2], b[3], b[4], b[5],
                 b[6], b[7]);
  }

private:
  const char* at(uint64_t offset, uint64_t length) const {
    require(offset, length);
    return data_.data() + offset;
  }

  QByteArrayView data_;
};
