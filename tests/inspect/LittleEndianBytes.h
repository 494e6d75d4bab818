#pragma once

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <QtEndian>

#include <cstdint>

// Values as the published binary formats store them: little-endian, and a
// GUID as three little-endian fields followed by eight bytes.
template <class T> QByteArray littleEndian(T value) {
  QByteArray bytes(sizeof(T), '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}

inline QByteArray le16(uint16_t value) {
  return littleEndian(value);
}
inline QByteArray le32(uint32_t value) {
  return littleEndian(value);
}
inline QByteArray le64(uint64_t value) {
  return littleEndian(value);
}

inline QByteArray guidBytes(const QUuid& id) {
  QByteArray bytes = le32(id.data1) + le16(id.data2) + le16(id.data3);
  bytes.append(reinterpret_cast<const char*>(id.data4), 8);
  return bytes;
}

// UTF-16LE code units of the text and a terminating NUL.
inline QByteArray utf16z(const QString& text) {
  QByteArray bytes;
  for (QChar c : text + QChar(0))
    bytes.append(le16(c.unicode()));
  return bytes;
}
