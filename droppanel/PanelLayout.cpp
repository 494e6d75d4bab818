#include "PanelLayout.h"

#include "BilingualText.h"
#include "ZoneCaption.h"

#include <cmath>

namespace PanelLayout {

namespace {

const BilingualText kPanelTitle{u"Tessalyパネル", u"Tessaly Panel "};
const BilingualText kListHint{
    u"【Headerリスト】\n付加および削除したいHeaderのリストを作成してください",
    u"【Header List】\nCreate a list of Headers you want to add and remove"};
const BilingualText kSelectionHint{
    u"【Header "
    u"選択】\nドロップダウンリストからHeaderを選択し、\nチェックを入れ、有効にしてください",
    u"【Header Slection】\nSelect Header from the drop-down list and click\nPlease check to enable "
    u"it."};

} // namespace

ZoneMargins marginsForDpi(double dpi) {
  const double scale = dpi / 96.0;
  const int side = static_cast<int>(std::trunc(2 * scale));
  return {side, side, side, static_cast<int>(std::trunc(scale))};
}

int groupOfZone(int zone) {
  if (zone <= 6)
    return 0;
  return zone - 6;
}

std::array<Zone, kZones> zones(const TDropSettings& settings) {
  std::array<Zone, kZones> result;
  for (int zone = 1; zone <= kZones; ++zone) {
    Zone& z = result.at(zone - 1);
    z.group = groupOfZone(zone);
    z.shown = settings.FldChkBx.at(zone - 1);
    if (z.shown)
      z.caption = zoneCaption(settings, zone);
  }
  return result;
}

int shownCount(const std::array<Zone, kZones>& zones) {
  int count = 0;
  for (const Zone& z : zones)
    count += z.shown ? 1 : 0;
  return count;
}

int zone9FontSize(const QString& caption, int fontSize, double dpi) {
  const auto has = [&caption](const char* part) {
    return caption.contains(QLatin1String(part), Qt::CaseInsensitive);
  };
  const bool highDpi = dpi > 120;
  double factor = 1.0;
  if (has("dd") && has("hh"))
    factor = highDpi ? 0.9 : 0.8;
  else if (has("yy") || has("mm") || has("dd") || has("hh") || has("nn"))
    factor = highDpi ? 0.8 : 0.7;
  else
    return fontSize;
  return static_cast<int>(std::trunc(fontSize * factor + 0.5));
}

int zoneHeight(int containerHeight, int zoneCount, const ZoneMargins& margins) {
  if (zoneCount <= 0)
    return -1;
  return (containerHeight - zoneCount * (margins.top + margins.bottom)) / zoneCount;
}

int alphaFor(int trnsNum) {
  return (255 - trnsNum) & 0xFF;
}

QString windowCaption(bool copyFlg, bool fcopyFlg, int langNum) {
  const auto mode = [](bool copy) { return copy ? QStringLiteral("BK") : QStringLiteral("RN"); };
  return kPanelTitle.in(langNum) + QLatin1Char('~') + mode(copyFlg) + QLatin1Char('/') +
         mode(fcopyFlg) + QStringLiteral("mode~");
}

Hint hintFor(const TDropSettings& settings, int zoneCount) {
  if (settings.HdrList.size() <= 1)
    return Hint::HeaderList;
  if (zoneCount == 0)
    return Hint::HeaderSelection;
  return Hint::None;
}

QString hintText(Hint hint, int langNum) {
  switch (hint) {
  case Hint::HeaderList:
    return kListHint.in(langNum);
  case Hint::HeaderSelection:
    return kSelectionHint.in(langNum);
  case Hint::None:
    break;
  }
  return QString();
}

QColor colorOf(int value) {
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QFont panelFont(const TDropSettings& settings) {
  QFont font(settings.Font_Name);
  if (settings.Font_Size > 0)
    font.setPointSize(settings.Font_Size);
  font.setBold(settings.FontAT & 1);
  font.setItalic(settings.FontAT & 2);
  font.setUnderline(settings.FontAT & 4);
  font.setStrikeOut(settings.FontAT & 8);
  return font;
}

} // namespace PanelLayout
