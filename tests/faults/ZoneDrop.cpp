#include "ZoneDrop.h"

#include "DropDispatcher.h"
#include "NamingContext.h"
#include "RecordingPropertyCheckPort.h"
#include "RecordingUserPort.h"

namespace ZoneDrop {

TDropSettings settings() {
  TDropSettings s;
  s.LangNum = 1;
  s.HdrList = {QStringLiteral("（None）"), QStringLiteral("「秘」"), QStringLiteral("「社外秘」")};
  s.SlotList = s.HdrList;
  s.HDCmbBx = {1, 0, 2, -1, -1, -1};
  s.FTCmbBx1 = 6; // seven characters
  s.FStr_Num = 1;
  s.FldChkBx[8] = true;
  s.FTCmbBx2 = QStringLiteral("_yymmdd");
  s.S_Mag = 30;
  return s;
}

QStringList run(int zone, const TDropSettings& given, const QStringList& paths) {
  TDropSettings settings = given;
  RecordingUserPort user;
  RecordingPropertyCheckPort property;
  const NamingContext context{settings, user, property,
                              fixedClock(QDateTime(QDate(2023, 12, 15), QTime(14, 5, 9)))};
  DropDispatcher dispatcher(context);
  dispatcher.zoneEntered(zone);
  dispatcher.drop(paths);
  return user.messages + user.errors;
}

QStringList run(int zone, const TDropSettings& settings, const std::string& path) {
  return run(zone, settings, QStringList{QString::fromStdString(path)});
}

QStringList run(int zone, bool copy, const std::string& path) {
  TDropSettings s = settings();
  s.Copy_Flg = s.FCopy_Flg = copy;
  return run(zone, s, path);
}

} // namespace ZoneDrop
