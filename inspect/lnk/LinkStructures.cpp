#include "LinkStructures.h"

#include "CodePageText.h"

#include <QUuid>

namespace {

constexpr uint32_t HeaderSize = 0x4C;
constexpr uint32_t ConsoleCodePageBlock = 0xA0000004;
constexpr uint32_t ConsoleCodePageBlockSize = 0x0C;

const QUuid ShellLinkClass(u"{00021401-0000-0000-C000-000000000046}");

// Moves past one counted string of the string data and returns its bytes.
QByteArrayView countedString(const BinaryReader& data, uint64_t& offset, bool unicode) {
  const uint16_t count = data.u16(offset);
  offset += 2;
  const uint64_t bytes = unicode ? uint64_t{count} * 2 : count;
  const QByteArrayView raw = data.bytes(offset, bytes);
  offset += bytes;
  return raw;
}

// The ANSI code page of the system whose console used `console`: the link
// object of that system wrote the link's 8-bit strings in it. 0 when unknown.
int ansiCodePageOfConsole(uint32_t console) {
  switch (console) {
  case 437: // United States
  case 850: // Western Europe
  case 858:
    return 1252;
  case 852:
    return 1250;
  case 855:
  case 866:
    return 1251;
  case 737:
    return 1253;
  case 857:
    return 1254;
  case 862:
    return 1255;
  case 720:
    return 1256;
  case 775:
    return 1257;
  case 874:
  case 932:
  case 936:
  case 949:
  case 950:
  case 65001:
    return static_cast<int>(console);
  }
  return console >= 1250 && console <= 1258 ? static_cast<int>(console) : 0;
}

// The code page the console block declares, as the ANSI code page of its
// system; 0 when the extra data holds none. The extra data is only
// searched: a block that does not fit ends the search.
int declaredCodePage(const BinaryReader& data, uint64_t offset) {
  const auto block = extraDataBlock(data, offset, ConsoleCodePageBlock);
  if (!block || block->size() < ConsoleCodePageBlockSize)
    return 0;
  return ansiCodePageOfConsole(BinaryReader(*block).u32(8));
}

RawLink readStructures(const BinaryReader& data) {
  RawLink raw;
  raw.flags = data.u32(20);
  uint64_t offset = HeaderSize;
  if (raw.flags & HasLinkTargetIdList) {
    const uint16_t size = data.u16(offset);
    raw.idList = data.bytes(offset + 2, size);
    offset += 2 + uint64_t{size};
  }
  if (raw.flags & HasLinkInfo) {
    const uint32_t size = data.u32(offset);
    if (size < 0x1C)
      throw FormatError("link info too small");
    raw.linkInfo = data.bytes(offset, size);
    offset += size;
  }
  const bool unicode = raw.flags & IsUnicode;
  if (raw.flags & HasName)
    countedString(data, offset, unicode);
  if (raw.flags & HasRelativePath)
    raw.relativePath = countedString(data, offset, unicode);
  if (raw.flags & HasWorkingDir)
    raw.workingDir = countedString(data, offset, unicode);
  if (raw.flags & HasArguments)
    raw.arguments = countedString(data, offset, unicode);
  if (raw.flags & HasIconLocation)
    countedString(data, offset, unicode);
  raw.extraData = offset;
  raw.codePage = declaredCodePage(data, offset);
  return raw;
}

} // namespace

// A NUL-terminated 8-bit string that must end inside its structure.
QString ansiAt(const BinaryReader& data, uint64_t offset, int codePage) {
  data.require(offset, 1);
  const QByteArrayView rest = data.bytes(offset, static_cast<uint64_t>(data.size()) - offset);
  const qsizetype end = rest.indexOf('\0');
  if (end < 0)
    throw FormatError("unterminated string");
  return decodeCodePage(rest.first(end), codePage);
}

// A NUL-terminated UTF-16 string that must end inside its structure.
QString unicodeAt(const BinaryReader& data, uint64_t offset) {
  QString text;
  for (uint64_t at = offset;; at += 2) {
    const uint16_t unit = data.u16(at);
    if (unit == 0)
      return text;
    text.append(QChar(unit));
  }
}

QString RawLink::text(QByteArrayView string, int ansiCodePage) const {
  return flags & IsUnicode ? decodeUtf16Le(string)
                           : decodeCodePage(string, codePage != 0 ? codePage : ansiCodePage);
}

RawLink readShellLink(const BinaryReader& data) {
  if (data.u32(0) != HeaderSize || data.uuid(4) != ShellLinkClass)
    throw FormatError("not a shell link");
  data.require(0, HeaderSize);
  return readStructures(data);
}

std::optional<QByteArrayView> extraDataBlock(const BinaryReader& data, uint64_t offset,
                                             uint32_t signature) {
  while (data.fits(offset, 4)) {
    const uint32_t size = data.u32(offset);
    if (size < 8 || !data.fits(offset, size))
      return std::nullopt;
    if (data.u32(offset + 4) == signature)
      return data.bytes(offset, size);
    offset += size;
  }
  return std::nullopt;
}
