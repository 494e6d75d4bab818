#include "DropZone.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <utility>

namespace {

QString purposeOf(int number) {
  if (number <= 6)
    return DropZone::tr("Headerを付けます。（なし）ではHeaderを削除します");
  if (number == 7)
    return DropZone::tr("Footerを削除します");
  if (number == 8)
    return DropZone::tr("プロパティを確認します");
  return DropZone::tr("Footerを付加します");
}

} // namespace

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
  // Shown without activating, the panel is seldom the active window.
  setAttribute(Qt::WA_AlwaysShowToolTips);
  setFocusPolicy(Qt::StrongFocus);
}

void DropZone::describe(const QString& caption) {
  setAccessibleName(tr("ゾーン%1: %2").arg(number_).arg(caption));
  setAccessibleDescription(purposeOf(number_) + u'\n' +
                           tr("Enterキーでファイルを選んでドロップします"));
}

void DropZone::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!hasFocus())
    return;
  // The zone's own colour is the user's: a solid frame in the text colour shows on it.
  QPainter painter(this);
  painter.setPen(QPen(palette().color(QPalette::WindowText), 2, Qt::DashLine));
  painter.drawRect(rect().adjusted(3, 3, -4, -4));
}

void DropZone::focusInEvent(QFocusEvent* event) {
  update();
  QLabel::focusInEvent(event);
}

void DropZone::focusOutEvent(QFocusEvent* event) {
  update();
  QLabel::focusOutEvent(event);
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
