#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// Writes Shell Link (.lnk) files from the published binary format: the
// header, an optional item ID list, a LinkInfo with a local base path and/or
// a network share, the counted strings, and the console code page block.
// With unicodeStrings off, each string is written as the Latin-1 bytes of its
// characters: QString::fromLatin1 carries any 8-bit encoding through.
struct ShellLinkWriter {
  std::optional<QByteArray> localBasePath; // 8-bit, as the format stores it
  std::optional<QString> localBasePathUnicode;
  QByteArray commonPathSuffix;
  std::optional<QByteArray> netName;
  std::optional<QString> relativePath;
  std::optional<QString> workingDir;
  std::optional<QString> arguments;
  bool unicodeStrings = true;
  bool idList = false;                   // one opaque item
  std::optional<QByteArray> idListItems; // these items (ShellItemWriter) instead
  std::optional<uint32_t> consoleCodePage;
  uint16_t hotKey = 0;
  uint32_t showCommand = 1;

  QByteArray build() const;
};
