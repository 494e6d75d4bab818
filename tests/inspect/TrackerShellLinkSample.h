#pragma once

#include "ShellLinkWriter.h"

// A shortcut to a file on a mapped network drive, with a tracker block as
// the shell writes it: the file's object id is a version-1 UUID made
// 2024-03-05 09:00:00 UTC on a machine whose network card is
// 08:00:27:12:34:56; the volume's id is a random one.
inline QByteArray trackerShellLinkSample() {
  ShellLinkWriter link;
  link.localBasePath = "Z:\\";
  link.volumeLabel = "DATA";
  link.driveSerialNumber = 0x307A8A81;
  link.netName = "\\\\fileserver\\hr";
  link.deviceName = "Z:";
  link.commonPathSuffix = "salaries\\2024.xlsx";
  link.workingDir = QStringLiteral("Z:\\salaries");
  link.arguments = QStringLiteral("/readonly");
  const QUuid file(u"{bf242800-dace-11ee-9a3c-080027123456}");
  const QUuid volume(u"{6b29fc40-ca47-4e1c-9f3a-2b0c9e5d7a11}");
  link.tracker = ShellLinkWriter::Tracker{"sales-pc-07", volume, file, volume, file};
  return link.build();
}
