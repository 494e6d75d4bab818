#include "AppIcon.h"

#include "PanelLayout.h"
#include "TDropSettings.h"

#include <QPainter>
#include <QPixmap>

#include <functional>

namespace AppIcon {

namespace {

using Drawing = std::function<void(QPainter&, double size)>;

QIcon draw(const Drawing& drawing) {
  QIcon result;
  for (int size : {16, 24, 32, 48}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(70, 70, 70), size / 16.0));
    drawing(painter, size);
    painter.end();
    result.addPixmap(pixmap);
  }
  return result;
}

void panel(QPainter& painter, double size) {
  const double zoneHeight = size / 4.0;
  for (int i = 0; i < 4; ++i) {
    painter.setBrush(PanelLayout::colorOf(TDropSettings::DefaultColors.at(i)).darker(115));
    painter.drawRoundedRect(
        QRectF(size * 0.12, i * zoneHeight + size * 0.04, size * 0.76, zoneHeight - size * 0.08),
        size / 16.0, size / 16.0);
  }
}

void settingsWindow(QPainter& painter, double size) {
  painter.setBrush(QColor(250, 250, 250));
  painter.drawRect(QRectF(size * 0.1, size * 0.12, size * 0.8, size * 0.76));
  painter.setBrush(QColor(120, 150, 200));
  painter.drawRect(QRectF(size * 0.1, size * 0.12, size * 0.8, size * 0.18));
  for (double y : {0.45, 0.6, 0.75})
    painter.drawLine(QPointF(size * 0.25, size * y), QPointF(size * 0.75, size * y));
}

void cross(QPainter& painter, double size) {
  painter.setPen(QPen(QColor(180, 40, 40), size / 7.0, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(size * 0.22, size * 0.22), QPointF(size * 0.78, size * 0.78));
  painter.drawLine(QPointF(size * 0.78, size * 0.22), QPointF(size * 0.22, size * 0.78));
}

} // namespace

QIcon icon() {
  static const QIcon drawn = draw(panel);
  return drawn;
}

QIcon settingsIcon() {
  static const QIcon drawn = draw(settingsWindow);
  return drawn;
}

QIcon exitIcon() {
  static const QIcon drawn = draw(cross);
  return drawn;
}

} // namespace AppIcon
