#include "WaylandNotice.h"

#include "BilingualText.h"
#include "DrpActions.h"

#include <QAction>
#include <QLabel>

namespace WaylandNotice {

namespace {

const BilingualText kNotice{
    u"Waylandでは「常に手前に表示」とDropパネルの位置の保存が働きません。"
    u"XWaylandがありQT_QPA_PLATFORMが指定されていなければ、XWaylandで動作し両方とも働きます。",
    u"On Wayland, \"Always on Top\" and the Drop Panel's saved place do not work. "
    u"Where XWayland is available and QT_QPA_PLATFORM is not set, the program runs on XWayland, "
    u"where both work."};
const BilingualText kShort{u"Wayland: 手前表示・位置保存は不可",
                           u"Wayland: no Always on Top, no saved place"};

bool nativeWayland(const QString& platformName) {
  return platformName.startsWith(QLatin1String("wayland"));
}

} // namespace

QString text(const QString& platformName, int langNum) {
  return nativeWayland(platformName) ? kNotice.in(langNum) : QString();
}

QString shortText(const QString& platformName, int langNum) {
  return nativeWayland(platformName) ? kShort.in(langNum) : QString();
}

void apply(const QString& platformName, int langNum, DrpActions& actions, QLabel* status) {
  const QString notice = text(platformName, langNum);
  if (notice.isEmpty())
    return;
  actions.StayONTop->setToolTip(notice);
  actions.StayONTop->setStatusTip(notice);
  status->setText(shortText(platformName, langNum));
  status->setToolTip(notice);
}

} // namespace WaylandNotice
