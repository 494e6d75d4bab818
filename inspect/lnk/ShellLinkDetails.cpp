#include "ShellLinkDetails.h"

#include "CodePageText.h"
#include "LinkStructures.h"

#include <QStringList>

namespace {

constexpr uint32_t TrackerBlock = 0xA0000003;
constexpr uint32_t TrackerBlockSize = 0x60;
constexpr uint32_t ValidDevice = 0x1;
// 100-ns intervals from the start of the Gregorian calendar (1582-10-15) to 1970-01-01.
constexpr uint64_t GregorianToUnix = 0x01B21DD213814000ULL;

void readVolume(const BinaryReader& info, uint32_t offset, int codePage, ShellLinkDetails& link) {
  const uint32_t size = info.u32(offset);
  info.require(offset, size);
  const BinaryReader volume(info.bytes(offset, size));
  link.hasVolume = true;
  link.driveType = volume.u32(4);
  link.driveSerialNumber = volume.u32(8);
  const uint32_t labelOffset = volume.u32(12);
  link.volumeLabel = labelOffset == 0x14 ? unicodeAt(volume, volume.u32(16))
                                         : ansiAt(volume, labelOffset, codePage);
}

void readNetwork(const BinaryReader& info, uint32_t offset, int codePage, ShellLinkDetails& link) {
  const uint32_t size = info.u32(offset);
  info.require(offset, size);
  const BinaryReader network(info.bytes(offset, size));
  const bool unicode = network.u32(8) > 0x14;
  link.netName =
      unicode ? unicodeAt(network, network.u32(20)) : ansiAt(network, network.u32(8), codePage);
  if (network.u32(4) & ValidDevice)
    link.deviceName =
        unicode ? unicodeAt(network, network.u32(24)) : ansiAt(network, network.u32(12), codePage);
}

void readLinkInfo(QByteArrayView bytes, int codePage, ShellLinkDetails& link) {
  const BinaryReader info(bytes);
  const uint32_t flags = info.u32(8);
  if (flags & VolumeIdAndLocalBasePath) {
    readVolume(info, info.u32(12), codePage, link);
    const bool unicode = info.u32(4) >= 0x24 && info.u32(28) != 0;
    link.localBasePath =
        unicode ? unicodeAt(info, info.u32(28)) : ansiAt(info, info.u32(16), codePage);
  }
  if (flags & CommonNetworkRelativeLinkAndPathSuffix)
    readNetwork(info, info.u32(20), codePage, link);
}

LinkTrackerData readTracker(QByteArrayView bytes, int codePage) {
  const BinaryReader block(bytes);
  block.require(0, TrackerBlockSize);
  LinkTrackerData tracker;
  const QByteArrayView machine = block.bytes(16, 16);
  const qsizetype end = machine.indexOf('\0');
  tracker.machineId = decodeCodePage(end < 0 ? machine : machine.first(end), codePage);
  tracker.droidVolume = block.uuid(32);
  tracker.droidFile = block.uuid(48);
  tracker.birthDroidVolume = block.uuid(64);
  tracker.birthDroidFile = block.uuid(80);
  return tracker;
}

} // namespace

ShellLinkDetails ShellLinkDetails::parse(QByteArrayView bytes, int ansiCodePage) {
  const BinaryReader data(bytes);
  const RawLink raw = readShellLink(data);
  const int codePage = raw.codePage != 0 ? raw.codePage : ansiCodePage;
  ShellLinkDetails link;
  link.workingDir = raw.text(raw.workingDir, ansiCodePage);
  link.arguments = raw.text(raw.arguments, ansiCodePage);
  if (raw.linkInfo.size() > 0)
    readLinkInfo(raw.linkInfo, codePage, link);
  if (const auto block = extraDataBlock(data, raw.extraData, TrackerBlock))
    link.tracker = readTracker(*block, codePage);
  return link;
}

std::optional<UuidTimeAndNode> uuidTimeAndNode(const QUuid& uuid) {
  if (uuid.version() != QUuid::Time)
    return std::nullopt;
  const uint64_t ticks =
      (uint64_t(uuid.data3 & 0x0FFF) << 48) | (uint64_t(uuid.data2) << 32) | uint64_t(uuid.data1);
  UuidTimeAndNode result;
  result.msecsSinceEpoch = (qint64(ticks) - qint64(GregorianToUnix)) / 10000;
  QStringList bytes;
  for (int i = 2; i < 8; ++i)
    bytes.append(QStringLiteral("%1").arg(uuid.data4[i], 2, 16, QLatin1Char('0')));
  result.node = bytes.join(u':');
  return result;
}
