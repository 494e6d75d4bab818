/*
 * Builds shell items byte by byte: each public function assembles a body, and item() puts its
 * 16-bit size in front. File entries share one head of type, size, time and attributes. With a
 * nonzero extension version they also carry a long-name block whose layout grows with the version
 * and whose last field holds the block's own offset in the item. Items come back one at a time;
 * joining them and ending the list is left to the caller.
 */
#include "ShellItemWriter.h"

#include "LittleEndianBytes.h"

#include <QUuid>

namespace ShellItemWriter {

namespace {

QByteArray item(const QByteArray& body) {
  return le16(static_cast<uint16_t>(body.size() + 2)) + body;
}

// Type, an empty byte, size, FAT modification time, attributes.
QByteArray fileEntryHead(uint8_t type, bool folder) {
  return QByteArray(1, char(type)) + '\0' + le32(folder ? 0 : 1234) + le32(0x5A6B3C21) +
         le16(folder ? 0x10 : 0x20);
}

QByteArray longNameBlock(const QString& longName, int version, uint16_t blockOffset) {
  QByteArray block = le16(0) + le16(static_cast<uint16_t>(version)) + le32(0xBEEF0004) +
                     le32(0x5A6B3C21) + le32(0x5A6B3C22);
  block.append(le16(version >= 9 ? 0x2E : version >= 8 ? 0x2A : version >= 7 ? 0x26 : 0x14));
  if (version >= 7)
    block.append(le16(0) + le64(0x0001000000001E03) + le64(0));
  block.append(le16(0)); // no localized name
  if (version >= 9)
    block.append(le32(0));
  if (version >= 8)
    block.append(le32(0));
  block.append(utf16z(longName) + le16(blockOffset));
  // The first field was a placeholder and now gets the total; e.g. version 3 with the name "ab"
  // gives 16 fixed bytes, 2 for the 0x14 field, 2 for the empty localized name, 6 for "ab" with
  // its terminator and 2 for the offset, so 28.
  const QByteArray size = le16(static_cast<uint16_t>(block.size()));
  block.replace(0, 2, size);
  return block;
}

} // namespace

QByteArray rootFolder(const char* clsid) {
  return item(QByteArray("\x1F\x50", 2) + guidBytes(QUuid(QString::fromLatin1(clsid))));
}

QByteArray myComputer() {
  return rootFolder("{20D04FE0-3AEA-1069-A2D8-08002B30309D}");
}

QByteArray drive(const QByteArray& name) {
  QByteArray body = QByteArray(1, '\x2F') + name;
  // For "C:\" the 3 name bytes get 18 zeros, so with the two trailing zeros the body is 24 bytes
  // and the item 26.
  body.append(QByteArray(21 - name.size(), '\0')); // name field of 20 bytes
  return item(body + QByteArray(2, '\0'));
}

QByteArray fileEntry(const QByteArray& shortName, const QString& longName, bool folder,
                     int extensionVersion) {
  QByteArray body = fileEntryHead(folder ? 0x31 : 0x32, folder) + shortName + '\0';
  if (extensionVersion == 0)
    return item(body + '\0'); // the older form's empty secondary name
  // For "8AB4~1" the 12-byte head plus 7 name bytes make 19, so one zero is added, and the block,
  // counted after the item's own size field, starts at offset 22.
  if (body.size() % 2 != 0)   // the extension block starts 16-bit aligned in the item
    body.append('\0');
  const uint16_t blockOffset = static_cast<uint16_t>(body.size() + 2);
  return item(body + longNameBlock(longName, extensionVersion, blockOffset));
}

QByteArray unicodeFileEntry(const QString& name, bool folder) {
  return item(fileEntryHead(folder ? 0x35 : 0x36, folder) + utf16z(name) + le16(0));
}

} // namespace ShellItemWriter
