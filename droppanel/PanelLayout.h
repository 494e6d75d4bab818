#pragma once

#include "TDropSettings.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <array>

// What the drop panel shows, worked out from the settings alone so that the
// window only has to apply it.
namespace PanelLayout {

inline constexpr int kZones = 9;
inline constexpr int kHighlightColor = 12776446; // a hovered zone, 0x00BBGGRR

struct ZoneMargins {
  int top = 2;
  int left = 2;
  int right = 2;
  int bottom = 1;
};

struct Zone {
  bool shown = false;
  QString caption;
  int group = 0; // 0 header, 1 footer deletion, 2 property, 3 footer addition
};

enum class Hint { None, HeaderList, HeaderSelection };

// Zone margins for a screen of the given horizontal pixels per inch.
ZoneMargins marginsForDpi(double dpi);
// The colour group of zone 1..9.
int groupOfZone(int zone);
// Zones 1..9 at index 0..8: visibility, caption and group.
std::array<Zone, kZones> zones(const TDropSettings& settings);
int shownCount(const std::array<Zone, kZones>& zones);
// Point size of zone 9 for its caption: date patterns get a smaller font.
int zone9FontSize(const QString& caption, int fontSize, double dpi);
// Height of every zone in a container of client height containerHeight;
// -1 when no zone is shown.
int zoneHeight(int containerHeight, int zoneCount, const ZoneMargins& margins);
// Alpha value for a transparency level, on 8 bits.
int alphaFor(int trnsNum);
QString windowCaption(bool copyFlg, bool fcopyFlg, int langNum);
Hint hintFor(const TDropSettings& settings, int zoneCount);
QString hintText(Hint hint, int langNum);
// The RGB of a 32-bit colour value (0x00BBGGRR, top byte a tag).
QColor colorOf(int value);
// The panel font of the settings: face, size and the style bits of FontAT.
QFont panelFont(const TDropSettings& settings);

} // namespace PanelLayout
