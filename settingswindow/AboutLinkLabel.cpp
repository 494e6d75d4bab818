#include "AboutLinkLabel.h"

#include <QMouseEvent>

AboutLinkLabel::AboutLinkLabel(const QString& name, const QString& text, Colors colors, bool linked,
                               QWidget* parent)
    : QLabel(text, parent)
    , colors_(std::move(colors))
    , linked_(linked) {
  setObjectName(name);
  setTextFormat(Qt::PlainText);
  paintText(colors_.normal);
  if (linked_)
    setCursor(Qt::PointingHandCursor);
}

void AboutLinkLabel::paintText(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, color);
  setPalette(p);
}

void AboutLinkLabel::enterEvent(QEnterEvent* event) {
  if (linked_)
    paintText(colors_.hover);
  QLabel::enterEvent(event);
}

void AboutLinkLabel::leaveEvent(QEvent* event) {
  if (linked_)
    paintText(colors_.normal);
  QLabel::leaveEvent(event);
}

void AboutLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (linked_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    emit clicked();
  QLabel::mouseReleaseEvent(event);
}

void AboutLinkLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  if (linked_ && event->button() == Qt::LeftButton)
    emit doubleClicked();
  QLabel::mouseDoubleClickEvent(event);
}
