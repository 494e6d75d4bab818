#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>

// The fields of a Shell Link (.lnk) file that the property report shows,
// parsed from the bytes of the file. The target is the one the shell gives:
// the network form when the link keeps one, else the local path, else the
// relative path, else the path its item ID list names.
struct ShellLink {
  QString target;
  bool targetIsRelative = false; // the relative path: it starts at the link's own folder
  QString workingDir;
  QString arguments; // as stored, untrimmed
  uint16_t hotKey = 0;
  int32_t showCommand = 0;

  // 8-bit strings are decoded in the code page the link declares (its
  // console block names the code pages of the system that wrote it), else
  // in ansiCodePage. Throws FormatError when the bytes are no shell link or are
  // malformed.
  static ShellLink parse(QByteArrayView data, int ansiCodePage);
};
