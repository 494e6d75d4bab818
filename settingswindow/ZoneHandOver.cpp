#include "ZoneHandOver.h"

#include "BilingualText.h"
#include "DispatcherDropPort.h"
#include "NativePath.h"
#include "TDropSettings.h"
#include "UndecodableNames.h"
#include "UserPort.h"

#include <QStringList>

namespace {

const BilingualText kNotEnabled{
    u"ゾーン %1 は有効になっていません。\r\n設定画面の「%2」タブでチェックを入れてください。",
    u"Zone %1 is not enabled.\r\nTick it on the \"%2\" tab of the settings window."};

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
      refused << UndecodableNames::escaped(path);
  }
  if (!refused.isEmpty())
    user_.errorMessage(UndecodableNames::message(refused, lang));
  if (!accepted.isEmpty())
    drops_.dropOn(zone, accepted);
}
