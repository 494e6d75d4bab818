#pragma once

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>

// Writes Shell Link (.lnk) files from the published binary format: the
// header, an optional item ID list, a LinkInfo with a local base path and/or
// a network share, the counted strings, and the console code page block.
// With unicodeStrings off, each string is written as the Latin-1 bytes of its
// characters: QString::fromLatin1 carries any 8-bit encoding through.
struct ShellLinkWriter {
  // The distributed link tracker's block.
  struct Tracker {
    QByteArray machineId; // at most 15 bytes
    QUuid droidVolume, droidFile, birthDroidVolume, birthDroidFile;
  };

  std::optional<QByteArray> localBasePath; // 8-bit, as the format stores it
  std::optional<QString> localBasePathUnicode;
  QByteArray commonPathSuffix;
  QByteArray volumeLabel; // of the local base path's volume
  uint32_t driveSerialNumber = 0x1234ABCD;
  std::optional<QByteArray> netName;
  std::optional<QByteArray> deviceName; // of the network share
  std::optional<QString> relativePath;
  std::optional<QString> workingDir;
  std::optional<QString> arguments;
  bool unicodeStrings = true;
  bool idList = false;                   // one opaque item
  std::optional<QByteArray> idListItems; // these items (ShellItemWriter) instead
  std::optional<uint32_t> consoleCodePage;
  std::optional<Tracker> tracker;
  uint16_t hotKey = 0;
  uint32_t showCommand = 1;

  QByteArray build() const;
};
