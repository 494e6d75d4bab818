#include "TDropSettings.h"

#include "BundledFiles.h"

QString TDropSettings::separatorFor(int dlmtStrNum) {
  switch (dlmtStrNum) {
  case 0:
    return QStringLiteral("_");
  case 1:
    return QStringLiteral("-");
  case 2:
    return QStringLiteral(" ");
  default:
    return QString();
  }
}

QString TDropSettings::zoneHeaderItem(int zone) const {
  if (zone < 1 || zone > 6)
    return QString();
  const int index = HDCmbBx[zone - 1];
  if (index < 0 || index >= SlotList.size())
    return QString();
  return SlotList.at(index);
}

int TDropSettings::colorOrDefault(int group) const {
  const int value = Color.at(group);
  return value == 0 ? DefaultColors.at(group) : value;
}

void TDropSettings::deriveHelpFilePath() {
  HelpFilePath =
      BundledFiles::locate(ExeDirPath, LangNum == 1 ? QStringLiteral("help/Velmora_ENU/index.html")
                                                    : QStringLiteral("help/Velmora/index.html"));
}
