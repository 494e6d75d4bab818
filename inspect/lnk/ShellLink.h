#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>

// The fields of a Shell Link (.lnk) file that the property report shows,
// parsed from the bytes of the file. 8-bit strings of the format are decoded
// as code page 932, the code page of the Japanese systems whose shortcuts
// carry them.
struct ShellLink {
  QString target; // local base path + suffix, else network path, else relative path
  QString workingDir;
  QString arguments; // as stored, untrimmed
  uint16_t hotKey = 0;
  int32_t showCommand = 0;

  // Throws FormatError when the bytes are no shell link or are malformed.
  static ShellLink parse(QByteArrayView data);
};
