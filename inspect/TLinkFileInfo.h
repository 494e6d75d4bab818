#pragma once

#include <QString>

#include <cstdint>

struct TIconLocation {
  QString Path;
  int32_t Number = 0;
};

// What a shortcut file says about its target.
struct TLinkFileInfo {
  QString Filename;
  QString WorkDir;
  QString Arguments;
  uint16_t Hotkey = 0;
  int32_t ShowCmd = 0;
  TIconLocation Icon; // declared for the icon location; not filled
};

// Reads a shortcut file; a file that is none (or not named .lnk in any case)
// gives the cleared record. A relative target is taken from the shortcut's
// own folder. 8-bit strings that the shortcut declares no code page for are
// read in ansiCodePage. Arguments holds the argument text trimmed of
// characters of code 32 or lower at both ends.
TLinkFileInfo GetLinkFileInfo(const QString& fileName, int ansiCodePage);
