#include "ShellLink.h"

#include "LinkStructures.h"
#include "ShellItemPath.h"

namespace {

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

} // namespace

ShellLink ShellLink::parse(QByteArrayView bytes, int ansiCodePage) {
  const BinaryReader data(bytes);
  const RawLink raw = readShellLink(data);
  const int codePage = raw.codePage != 0 ? raw.codePage : ansiCodePage;
  const auto text = [&](QByteArrayView string) { return raw.text(string, ansiCodePage); };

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
