#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// Writes Shell Link (.lnk) files from the published binary format: the
// header, an optional item ID list, a LinkInfo with a local base path or a
// network share, and the counted strings.
struct ShellLinkWriter {
  std::optional<QByteArray> localBasePath; // 8-bit, as the format stores it
  std::optional<QString> localBasePathUnicode;
  QByteArray commonPathSuffix;
  std::optional<QByteArray> netName;
  std::optional<QString> relativePath;
  std::optional<QString> workingDir;
  std::optional<QString> arguments;
  bool unicodeStrings = true;
  bool idList = false;
  uint16_t hotKey = 0;
  uint32_t showCommand = 1;

  QByteArray build() const;
};
