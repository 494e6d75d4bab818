#include "ShellLink.h"

#include "BinaryReader.h"
#include "CodePageText.h"
#include "ShellItemPath.h"

#include <QUuid>

namespace {

constexpr uint32_t HeaderSize = 0x4C;

enum LinkFlag : uint32_t {
  HasLinkTargetIdList = 0x1,
  HasLinkInfo = 0x2,
  HasName = 0x4,
  HasRelativePath = 0x8,
  HasWorkingDir = 0x10,
  HasArguments = 0x20,
  HasIconLocation = 0x40,
  IsUnicode = 0x80,
  ForceNoLinkInfo = 0x100,
};

enum LinkInfoFlag : uint32_t {
  VolumeIdAndLocalBasePath = 0x1,
  CommonNetworkRelativeLinkAndPathSuffix = 0x2,
};

constexpr uint32_t ConsoleCodePageBlock = 0xA0000004;
constexpr uint32_t ConsoleCodePageBlockSize = 0x0C;

const QUuid ShellLinkClass(u"{00021401-0000-0000-C000-000000000046}");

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

// The parts of the file that hold the target and the strings, kept as bytes
// until the code page is known: it is declared at the end of the file.
struct RawLink {
  uint32_t flags = 0;
  QByteArrayView idList;
  QByteArrayView linkInfo;
  QByteArrayView relativePath;
  QByteArrayView workingDir;
  QByteArrayView arguments;
  int codePage = 0; // declared by the link; 0 when not
};

class LinkInfoReader {
public:
  LinkInfoReader(QByteArrayView info, int codePage)
      : info_(info)
      , codePage_(codePage) {}

  // The network form when the link keeps one, else the local path; empty
  // when the structure names neither.
  QString target() const {
    const uint32_t flags = info_.u32(8);
    const QString suffix = pathSuffix();
    if (flags & CommonNetworkRelativeLinkAndPathSuffix) {
      const QString netName = networkName(info_.u32(20));
      if (!netName.isEmpty())
        return joinNetworkPath(netName, suffix);
    }
    if (flags & VolumeIdAndLocalBasePath)
      return localBasePath() + suffix;
    return QString();
  }

private:
  // The offsets of the Unicode forms exist from this header size on.
  bool hasUnicodeOffsets() const { return info_.u32(4) >= 0x24; }

  QString pathSuffix() const {
    if (hasUnicodeOffsets() && info_.u32(32) != 0)
      return unicodeAt(info_, info_.u32(32));
    if (info_.u32(24) != 0)
      return ansiAt(info_, info_.u32(24), codePage_);
    return QString();
  }

  QString localBasePath() const {
    if (hasUnicodeOffsets() && info_.u32(28) != 0)
      return unicodeAt(info_, info_.u32(28));
    return ansiAt(info_, info_.u32(16), codePage_);
  }

  QString networkName(uint32_t offset) const {
    const uint32_t size = info_.u32(offset);
    info_.require(offset, size);
    const BinaryReader link(info_.bytes(offset, size));
    const uint32_t netNameOffset = link.u32(8);
    return netNameOffset > 0x14 ? unicodeAt(link, link.u32(20))
                                : ansiAt(link, netNameOffset, codePage_);
  }

  static QString joinNetworkPath(const QString& netName, const QString& suffix) {
    if (suffix.isEmpty() || netName.endsWith(u'\\'))
      return netName + suffix;
    return netName + u'\\' + suffix;
  }

  BinaryReader info_;
  int codePage_;
};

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
  while (data.fits(offset, 4)) {
    const uint32_t size = data.u32(offset);
    if (size < 8 || !data.fits(offset, size))
      return 0;
    if (data.u32(offset + 4) == ConsoleCodePageBlock && size >= ConsoleCodePageBlockSize)
      return ansiCodePageOfConsole(data.u32(offset + 8));
    offset += size;
  }
  return 0;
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
  raw.codePage = declaredCodePage(data, offset);
  return raw;
}

} // namespace

ShellLink ShellLink::parse(QByteArrayView bytes, int ansiCodePage) {
  const BinaryReader data(bytes);
  if (data.u32(0) != HeaderSize || data.uuid(4) != ShellLinkClass)
    throw FormatError("not a shell link");
  data.require(0, HeaderSize);
  const RawLink raw = readStructures(data);
  const int codePage = raw.codePage != 0 ? raw.codePage : ansiCodePage;
  const auto text = [&](QByteArrayView string) {
    return raw.flags & IsUnicode ? decodeUtf16Le(string) : decodeCodePage(string, codePage);
  };

  ShellLink link;
  link.showCommand = static_cast<int32_t>(data.u32(60));
  link.hotKey = data.u16(64);
  link.workingDir = text(raw.workingDir);
  link.arguments = text(raw.arguments);
  if (!raw.linkInfo.isEmpty() && !(raw.flags & ForceNoLinkInfo))
    link.target = LinkInfoReader(raw.linkInfo, codePage).target();
  if (link.target.isEmpty()) {
    link.target = text(raw.relativePath);
    link.targetIsRelative = !link.target.isEmpty();
  }
  if (link.target.isEmpty())
    link.target = shellItemPath(raw.idList, codePage);
  return link;
}
