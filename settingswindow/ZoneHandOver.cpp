#include "ZoneHandOver.h"

#include "BilingualText.h"
#include "DispatcherDropPort.h"
#include "NativePath.h"
#include "TDropSettings.h"
#include "UserPort.h"

#include <QStringList>

namespace {

const BilingualText kNotEnabled{
    u"ゾーン %1 は有効になっていません。\r\n設定画面の「%2」タブでチェックを入れてください。",
    u"Zone %1 is not enabled.\r\nTick it on the \"%2\" tab of the settings window."};
const BilingualText kNotUtf8{
    u"次のファイル名は UTF-8 ではないため処理できません。\r\n%1",
    u"These file names are not valid UTF-8 and cannot be processed:\r\n%1"};

QString tabOf(int zone, int langNum) {
  if (zone <= 6)
    return QStringLiteral("Header");
  if (zone == 8)
    return langNum == 0 ? QStringLiteral("Property 他") : QStringLiteral("Property etc.");
  return QStringLiteral("Footer");
}

} // namespace

void ZoneHandOver::run(int zone, const QByteArrayList& paths) {
  const int lang = settings_.LangNum;
  if (zone < 1 || zone > 9 || !settings_.FldChkBx.at(size_t(zone - 1))) {
    user_.errorMessage(kNotEnabled.in(lang).arg(zone).arg(tabOf(zone, lang)));
    return;
  }
  QStringList accepted;
  QStringList refused;
  for (const QByteArray& path : paths) {
    if (const auto name = fromNativePath(path.toStdString()))
      accepted << *name;
    else
      refused << QString::fromUtf8(path);
  }
  if (!refused.isEmpty())
    user_.errorMessage(kNotUtf8.in(lang).arg(refused.join(QStringLiteral("\r\n"))));
  if (!accepted.isEmpty())
    drops_.dropOn(zone, accepted);
}
