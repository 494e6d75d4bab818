#include "DropZone.h"

DropZone::DropZone(int number, QWidget* parent)
    : QLabel(parent)
    , number_(number) {
  setObjectName(QStringLiteral("JvPanel%1").arg(number));
  setAlignment(Qt::AlignCenter);
  // Captions come from the user's header and footer lists.
  setTextFormat(Qt::PlainText);
  setAutoFillBackground(true);
  setLineWidth(1);
  setRaised(false);
}

void DropZone::setColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Window, color);
  setPalette(p);
}

QColor DropZone::color() const {
  return palette().color(QPalette::Window);
}

void DropZone::setRaised(bool raised) {
  setFrameStyle(QFrame::Panel | (raised ? QFrame::Raised : QFrame::Sunken));
}

bool DropZone::isRaised() const {
  return frameShadow() == QFrame::Raised;
}
