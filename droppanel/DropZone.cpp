#include "DropZone.h"

#include <QHelpEvent>
#include <QToolTip>

#include <utility>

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
  // The panel never takes the focus, so it is never the active window.
  setAttribute(Qt::WA_AlwaysShowToolTips);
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

void DropZone::setToolTipSource(std::function<QString()> source) {
  toolTipSource_ = std::move(source);
}

QString DropZone::toolTipText() const {
  return toolTipSource_ ? toolTipSource_() : QString();
}

bool DropZone::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip && toolTipSource_) {
    QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), toolTipText(), this);
    return true;
  }
  return QLabel::event(e);
}
