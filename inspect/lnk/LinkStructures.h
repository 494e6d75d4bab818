#pragma once

#include "BinaryReader.h"

#include <QString>

#include <cstdint>
#include <optional>

// The structures of a Shell Link file as the published format lays them
// out, shared by the property report's reader and the inspection's.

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

// A NUL-terminated 8-bit string that must end inside its structure.
QString ansiAt(const BinaryReader& data, uint64_t offset, int codePage);

// A NUL-terminated UTF-16 string that must end inside its structure.
QString unicodeAt(const BinaryReader& data, uint64_t offset);

// The parts of the file that hold the target and the strings, kept as bytes
// until the code page is known: it is declared at the end of the file.
struct RawLink {
  uint32_t flags = 0;
  QByteArrayView idList;
  QByteArrayView linkInfo;
  QByteArrayView relativePath;
  QByteArrayView workingDir;
  QByteArrayView arguments;
  uint64_t extraData = 0; // where the extra data blocks start
  int codePage = 0;       // declared by the link; 0 when not

  // A counted string of the string data in the link's own encoding.
  QString text(QByteArrayView string, int ansiCodePage) const;
};

// Throws FormatError when the bytes are no shell link or are malformed.
RawLink readShellLink(const BinaryReader& data);

// The first extra data block with this signature, whole; none when the
// extra data holds none. The extra data is only searched: a block that does
// not fit ends the search.
std::optional<QByteArrayView> extraDataBlock(const BinaryReader& data, uint64_t offset,
                                             uint32_t signature);
