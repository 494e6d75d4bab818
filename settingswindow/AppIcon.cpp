#include "AppIcon.h"

#include "PanelLayout.h"
#include "TDropSettings.h"

#include <QPainter>
#include <QPixmap>

namespace AppIcon {

namespace {

QIcon draw() {
  QIcon result;
  for (int size : {16, 24, 32, 48, 64}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(70, 70, 70), size / 16.0));
    const double zoneHeight = size / 4.0;
    for (int i = 0; i < 4; ++i) {
      painter.setBrush(PanelLayout::colorOf(TDropSettings::DefaultColors.at(i)).darker(115));
      painter.drawRoundedRect(
          QRectF(size * 0.12, i * zoneHeight + size * 0.04, size * 0.76, zoneHeight - size * 0.08),
          size / 16.0, size / 16.0);
    }
    painter.end();
    result.addPixmap(pixmap);
  }
  return result;
}

} // namespace

QIcon icon() {
  static const QIcon drawn = draw();
  return drawn;
}

} // namespace AppIcon
