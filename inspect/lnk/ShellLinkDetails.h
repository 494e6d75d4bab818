#pragma once

#include <QByteArrayView>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>

// The distributed link tracker's data: the machine that made the link and
// the object ids of the volume and file, now and at their birth.
struct LinkTrackerData {
  QString machineId;
  QUuid droidVolume;
  QUuid droidFile;
  QUuid birthDroidVolume;
  QUuid birthDroidFile;
};

// What a shortcut tells about the machine and network it was made on,
// beyond the target the property report shows.
struct ShellLinkDetails {
  bool hasVolume = false;
  uint32_t driveType = 0;
  uint32_t driveSerialNumber = 0;
  QString volumeLabel;
  QString localBasePath;
  QString netName;
  QString deviceName;
  QString workingDir;
  QString arguments;
  std::optional<LinkTrackerData> tracker;

  // Throws FormatError when the bytes are no shell link or are malformed.
  static ShellLinkDetails parse(QByteArrayView data, int ansiCodePage);
};

// The time and node (a network card's address when the id was made on a
// machine that had one) of a version-1 UUID; none for other versions.
struct UuidTimeAndNode {
  qint64 msecsSinceEpoch = 0; // UTC
  QString node;               // "00:13:72:16:87:4a"
};
std::optional<UuidTimeAndNode> uuidTimeAndNode(const QUuid& uuid);
