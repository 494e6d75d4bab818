#include "ShellItemPath.h"

#include "BinaryReader.h"
#include "CodePageText.h"

#include <optional>

namespace {

const QUuid MyComputer(u"{20D04FE0-3AEA-1069-A2D8-08002B30309D}");

constexpr uint8_t RootFolderType = 0x1F;
constexpr uint8_t TypeGroupMask = 0x70;
constexpr uint8_t VolumeGroup = 0x20;
constexpr uint8_t VolumeHasName = 0x01;
constexpr uint8_t FileEntryGroup = 0x30;
constexpr uint8_t FileEntryUnicode = 0x04;
constexpr uint32_t FileEntryExtension = 0xBEEF0004;

// A NUL-terminated string that ends inside the item; `end` is set past its
// terminator.
QString stringAt(const BinaryReader& item, uint64_t offset, bool unicode, int codePage,
                 uint64_t& end) {
  const uint64_t unit = unicode ? 2 : 1;
  end = offset;
  while (unicode ? item.u16(end) != 0 : item.u8(end) != 0)
    end += unit;
  const QByteArrayView bytes = item.bytes(offset, end - offset);
  end += unit;
  return unicode ? decodeUtf16Le(bytes) : decodeCodePage(bytes, codePage);
}

bool isRootOfMyComputer(const BinaryReader& item) {
  return item.u8(2) == RootFolderType && item.uuid(4) == MyComputer;
}

// "C:\" from a volume item with a name.
std::optional<QString> driveOf(const BinaryReader& item) {
  const uint8_t type = item.u8(2);
  if ((type & TypeGroupMask) != VolumeGroup || !(type & VolumeHasName))
    return std::nullopt;
  uint64_t end = 0;
  const QString name = stringAt(item, 3, false, 1252, end);
  const bool drive = (name.size() == 2 || (name.size() == 3 && name[2] == u'\\')) &&
                     name[0].isLetter() && name[0].unicode() < 0x80 && name[1] == u':';
  if (!drive)
    return std::nullopt;
  return name.left(2) + u'\\';
}

// The long name in a file entry extension block; its place depends on the
// block's version (3 for XP, 7 Vista, 8 for 7 and 8.0, 9 for 8.1 and later).
QString longNameOf(const BinaryReader& block) {
  const uint16_t version = block.u16(2);
  if (version < 3)
    return QString();
  uint64_t offset = version >= 7 ? 38 : 20;
  if (version >= 8)
    offset += 4;
  if (version >= 9)
    offset += 4;
  uint64_t end = 0;
  return stringAt(block, offset, true, 0, end);
}

// The extension blocks after the primary name, walked until the one that
// holds the long name.
QString longNameAfter(const BinaryReader& item, uint64_t offset) {
  while (item.fits(offset, 8)) {
    const uint16_t size = item.u16(offset);
    if (size < 8 || !item.fits(offset, size))
      return QString();
    const BinaryReader block(item.bytes(offset, size));
    if (block.u32(4) == FileEntryExtension)
      return longNameOf(block);
    offset += size;
  }
  return QString();
}

// The name of a folder or file item: the long name when the item keeps one,
// else its primary name.
std::optional<QString> fileEntryName(const BinaryReader& item, int codePage) {
  const uint8_t type = item.u8(2);
  if ((type & TypeGroupMask) != FileEntryGroup)
    return std::nullopt;
  const bool unicode = type & FileEntryUnicode;
  uint64_t end = 0;
  const QString primary = stringAt(item, 14, unicode, codePage, end);
  const QString longName = longNameAfter(item, end + (end % 2)); // blocks are 16-bit aligned
  const QString name = longName.isEmpty() ? primary : longName;
  if (name.isEmpty())
    return std::nullopt;
  return name;
}

QString pathOf(const BinaryReader& list, int codePage) {
  QString path;
  for (uint64_t offset = 0, index = 0;; ++index) {
    const uint16_t size = list.u16(offset);
    if (size == 0)
      return path;
    if (size < 3)
      return QString();
    const BinaryReader item(list.bytes(offset, size));
    offset += size;
    if (index == 0) {
      if (!isRootOfMyComputer(item))
        return QString();
    } else if (index == 1) {
      const auto drive = driveOf(item);
      if (!drive)
        return QString();
      path = *drive;
    } else {
      const auto name = fileEntryName(item, codePage);
      if (!name)
        return QString();
      if (!path.endsWith(u'\\'))
        path += u'\\';
      path += *name;
    }
  }
}

} // namespace

QString shellItemPath(QByteArrayView idList, int codePage) {
  try {
    return pathOf(BinaryReader(idList), codePage);
  } catch (const FormatError&) {
    return QString();
  }
}
