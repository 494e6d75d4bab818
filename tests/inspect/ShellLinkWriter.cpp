/*
 * Serializes the writer's fields into one shell link in the order the format fixes: header, item
 * ID list, LinkInfo, counted strings, then the extra data blocks and the terminal block. Each
 * optional part is written only when its field is set, and the header's flag bits are set from the
 * same tests, so the flags match the parts that follow. Inside LinkInfo every offset is headerSize
 * plus the bytes already in tail, which is why each one is taken just before its data is appended.
 */
#include "ShellLinkWriter.h"

#include "LittleEndianBytes.h"

#include <QUuid>

namespace {

// The count is in characters, not bytes: "D:\" gives 3, followed by 3 bytes, or by 6 bytes in
// UTF-16 once the terminator is chopped.
QByteArray countedString(const QString& text, bool unicode) {
  if (!unicode)
    return le16(static_cast<uint16_t>(text.toLatin1().size())) + text.toLatin1();
  QByteArray units = utf16z(text);
  units.chop(2);
  return le16(static_cast<uint16_t>(text.size())) + units;
}

} // namespace

QByteArray ShellLinkWriter::build() const {
  const bool hasLinkInfo = localBasePath || localBasePathUnicode || netName;
  uint32_t flags = 0;
  if (idList || idListItems)
    flags |= 0x1;
  if (hasLinkInfo)
    flags |= 0x2;
  if (relativePath)
    flags |= 0x8;
  if (workingDir)
    flags |= 0x10;
  if (arguments)
    flags |= 0x20;
  if (unicodeStrings)
    flags |= 0x80;

  const QUuid clsid(u"{00021401-0000-0000-C000-000000000046}");
  QByteArray data = le32(0x4C) + guidBytes(clsid);
  // Attributes 0x20, three zero 8-byte times, file size, icon index, show command, hot key and
  // reserved fields; with the 24 bytes before them this makes the 76 bytes (0x4C) that the first
  // field announces.
  data.append(le32(flags) + le32(0x20) + QByteArray(24, '\0') + le32(0) + le32(0) +
              le32(showCommand) + le16(hotKey) + le16(0) + le32(0) + le32(0));

  if (idList || idListItems) {
    // With idList alone, one opaque 4-byte item is written; the size in front counts the items and
    // the 2-byte terminator, 6 in that case.
    const QByteArray items =
        idListItems.value_or(le16(4) + le16(0xABCD)) + le16(0); // items, terminator
    data.append(le16(static_cast<uint16_t>(items.size())) + items);
  }

  if (hasLinkInfo) {
    const bool unicode = localBasePathUnicode.has_value();
    // 0x24 leaves room for the two Unicode offsets appended to the header below.
    const uint32_t headerSize = unicode ? 0x24 : 0x1C;
    QByteArray tail;
    uint32_t volumeOffset = 0, baseOffset = 0, networkOffset = 0, suffixOffset = 0;
    uint32_t baseUnicodeOffset = 0, suffixUnicodeOffset = 0;
    uint32_t infoFlags = 0;
    if (localBasePath || localBasePathUnicode) {
      infoFlags |= 0x1;
      volumeOffset = headerSize + tail.size();
      const QByteArray label = volumeLabel + '\0';
      // Volume block: for the label "DATA", the 5 bytes with its NUL give a size of 0x15.
      tail.append(le32(0x10 + label.size()) + le32(3) + le32(driveSerialNumber) + le32(0x10) +
                  label);
      baseOffset = headerSize + tail.size();
      tail.append(localBasePath.value_or(QByteArray()) + '\0');
    }
    if (netName) {
      infoFlags |= 0x2;
      networkOffset = headerSize + tail.size();
      const QByteArray name = *netName + '\0';
      const QByteArray device = deviceName ? *deviceName + '\0' : QByteArray();
      // For "\\server\share", 14 characters plus the NUL, the block is 0x14 + 15 = 35 bytes; a
      // device name, when given, follows the net name at the offset recorded here.
      tail.append(le32(0x14 + name.size() + device.size()) + le32(deviceName ? 1 : 0) + le32(0x14) +
                  le32(deviceName ? 0x14 + name.size() : 0) + le32(0x20000) + name + device);
    }
    suffixOffset = headerSize + tail.size();
    tail.append(commonPathSuffix + '\0');
    if (unicode) {
      baseUnicodeOffset = headerSize + tail.size();
      tail.append(utf16z(*localBasePathUnicode));
      suffixUnicodeOffset = headerSize + tail.size();
      tail.append(utf16z(QString::fromLatin1(commonPathSuffix)));
    }
    QByteArray info = le32(headerSize + tail.size()) + le32(headerSize) + le32(infoFlags) +
                      le32(volumeOffset) + le32(baseOffset) + le32(networkOffset) +
                      le32(suffixOffset);
    if (unicode)
      info.append(le32(baseUnicodeOffset) + le32(suffixUnicodeOffset));
    data.append(info + tail);
  }

  if (relativePath)
    data.append(countedString(*relativePath, unicodeStrings));
  if (workingDir)
    data.append(countedString(*workingDir, unicodeStrings));
  if (arguments)
    data.append(countedString(*arguments, unicodeStrings));
  if (consoleCodePage)
    data.append(le32(0x0C) + le32(0xA0000004) + le32(*consoleCodePage));
  if (tracker) {
    // The machine id is cut or padded to 16 bytes, so the block is 16 header bytes, 16 for the
    // machine and 64 for the four GUIDs: 0x60.
    QByteArray machine = tracker->machineId.leftJustified(16, '\0', true);
    data.append(le32(0x60) + le32(0xA0000003) + le32(0x58) + le32(0) + machine +
                guidBytes(tracker->droidVolume) + guidBytes(tracker->droidFile) +
                guidBytes(tracker->birthDroidVolume) + guidBytes(tracker->birthDroidFile));
  }
  data.append(le32(0)); // terminal block of the extra data
  return data;
}
