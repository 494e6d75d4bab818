#include "ShellLink.h"

#include "BinaryReader.h"
#include "CodePageText.h"

#include <QUuid>

namespace {

constexpr uint32_t HeaderSize = 0x4C;
constexpr int AnsiCodePage = 932;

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

const QUuid ShellLinkClass(u"{00021401-0000-0000-C000-000000000046}");

// A NUL-terminated 8-bit string that must end inside its structure.
QString ansiAt(const BinaryReader& data, uint64_t offset) {
  data.require(offset, 1);
  const QByteArrayView rest = data.bytes(offset, static_cast<uint64_t>(data.size()) - offset);
  const qsizetype end = rest.indexOf('\0');
  if (end < 0)
    throw FormatError("unterminated string");
  return decodeCodePage(rest.first(end), AnsiCodePage);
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

QString joinNetworkPath(const QString& netName, const QString& suffix) {
  if (suffix.isEmpty() || netName.endsWith(u'\\'))
    return netName + suffix;
  return netName + u'\\' + suffix;
}

QString networkPath(const BinaryReader& info, uint32_t offset, const QString& suffix) {
  const uint32_t size = info.u32(offset);
  info.require(offset, size);
  const BinaryReader link(info.bytes(offset, size));
  const uint32_t netNameOffset = link.u32(8);
  const QString netName =
      netNameOffset > 0x14 ? unicodeAt(link, link.u32(20)) : ansiAt(link, netNameOffset);
  return joinNetworkPath(netName, suffix);
}

// The target path from a LinkInfo structure; empty when it names none.
QString linkInfoTarget(const BinaryReader& info) {
  const uint32_t headerSize = info.u32(4);
  const uint32_t flags = info.u32(8);
  const bool unicode = headerSize >= 0x24;
  QString suffix;
  if (unicode && info.u32(32) != 0)
    suffix = unicodeAt(info, info.u32(32));
  else if (info.u32(24) != 0)
    suffix = ansiAt(info, info.u32(24));

  if (flags & VolumeIdAndLocalBasePath) {
    const QString base =
        unicode && info.u32(28) != 0 ? unicodeAt(info, info.u32(28)) : ansiAt(info, info.u32(16));
    return base + suffix;
  }
  if (flags & CommonNetworkRelativeLinkAndPathSuffix)
    return networkPath(info, info.u32(20), suffix);
  return QString();
}

// Reads one counted string of the string data and moves past it.
QString countedString(const BinaryReader& data, uint64_t& offset, bool unicode) {
  const uint16_t count = data.u16(offset);
  offset += 2;
  const uint64_t bytes = unicode ? uint64_t{count} * 2 : count;
  const QByteArrayView raw = data.bytes(offset, bytes);
  offset += bytes;
  return unicode ? decodeUtf16Le(raw) : decodeCodePage(raw, AnsiCodePage);
}

} // namespace

ShellLink ShellLink::parse(QByteArrayView bytes) {
  const BinaryReader data(bytes);
  if (data.u32(0) != HeaderSize || data.uuid(4) != ShellLinkClass)
    throw FormatError("not a shell link");
  data.require(0, HeaderSize);
  const uint32_t flags = data.u32(20);

  ShellLink link;
  link.showCommand = static_cast<int32_t>(data.u32(60));
  link.hotKey = data.u16(64);

  uint64_t offset = HeaderSize;
  if (flags & HasLinkTargetIdList) {
    const uint64_t size = 2 + uint64_t{data.u16(offset)};
    data.require(offset, size);
    offset += size;
  }
  if (flags & HasLinkInfo) {
    const uint32_t size = data.u32(offset);
    if (size < 0x1C)
      throw FormatError("link info too small");
    const BinaryReader info(data.bytes(offset, size));
    if (!(flags & ForceNoLinkInfo))
      link.target = linkInfoTarget(info);
    offset += size;
  }

  const bool unicode = flags & IsUnicode;
  if (flags & HasName)
    countedString(data, offset, unicode);
  QString relativePath;
  if (flags & HasRelativePath)
    relativePath = countedString(data, offset, unicode);
  if (flags & HasWorkingDir)
    link.workingDir = countedString(data, offset, unicode);
  if (flags & HasArguments)
    link.arguments = countedString(data, offset, unicode);
  if (flags & HasIconLocation)
    countedString(data, offset, unicode);

  if (link.target.isEmpty())
    link.target = relativePath;
  return link;
}
