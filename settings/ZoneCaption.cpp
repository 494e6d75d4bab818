#include "ZoneCaption.h"

#include "BilingualText.h"
#include "TDropSettings.h"

namespace {

const BilingualText kDeleteSuffix{u"字削除", u"char del"};
const BilingualText kPropertyCaption{u"プロパティ表示", u"Property disp."};

QString sideTag(bool left) {
  return left ? QStringLiteral("LF:") : QStringLiteral("RF:");
}

QString countText(int ftCmbBx1) {
  return ftCmbBx1 >= 0 && ftCmbBx1 <= 11 ? QString::number(ftCmbBx1 + 1) : QString();
}

} // namespace

QString zoneCaption(const TDropSettings& s, int zone) {
  if (zone <= 6)
    return s.zoneHeaderItem(zone);
  if (zone == 7)
    return sideTag(s.LeftF_Flg) + countText(s.FTCmbBx1) + kDeleteSuffix.in(s.LangNum);
  if (zone == 8)
    return kPropertyCaption.in(s.LangNum);
  return sideTag(!s.FtMode) + s.FTCmbBx2;
}
