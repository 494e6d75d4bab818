#include "ColorSquares.h"

#include "PanelLayout.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

namespace {

constexpr int kBevel = 2;

} // namespace

ColorSquares::ColorSquares(int squareSize, QWidget* parent)
    : QWidget(parent)
    , squareSize_(squareSize) {
  setObjectName(QStringLiteral("JvFullColorGroup1"));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setFocusPolicy(Qt::StrongFocus);
}

QSize ColorSquares::sizeHint() const {
  return {std::max(226, kCount * (squareSize_ + 20)), squareSize_ + 22};
}

void ColorSquares::setColors(const std::array<int, kCount>& values) {
  values_ = values;
  update();
}

void ColorSquares::setCurrent(int index) {
  current_ = index >= 0 && index < kCount ? index : -1;
  update();
}

QRect ColorSquares::squareRect(int index) const {
  const int cell = (width() - 2 * kBevel) / kCount;
  const int left = kBevel + index * cell + (cell - squareSize_) / 2;
  return {left, (height() - squareSize_) / 2, squareSize_, squareSize_};
}

void ColorSquares::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& p = palette();
  qDrawShadePanel(&painter, rect(), p, false, 1);
  qDrawShadePanel(&painter, rect().adjusted(1, 1, -1, -1), p, true, 1);
  for (int i = 0; i < kCount; ++i) {
    const QRect square = squareRect(i);
    if (i == current_) {
      painter.setPen(QPen(p.color(QPalette::Highlight), 2));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(square.adjusted(-3, -3, 3, 3));
    }
    painter.setPen(p.color(QPalette::Shadow));
    painter.setBrush(PanelLayout::colorOf(values_.at(i)));
    painter.drawRect(square.adjusted(0, 0, -1, -1));
  }
  if (hasFocus()) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = squareRect(std::max(current_, 0)).adjusted(-6, -6, 6, 6);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
  }
}

void ColorSquares::mousePressEvent(QMouseEvent* event) {
  for (int i = 0; i < kCount; ++i) {
    if (!squareRect(i).adjusted(-3, -3, 3, 3).contains(event->position().toPoint()))
      continue;
    choose(i);
    return;
  }
  QWidget::mousePressEvent(event);
}

void ColorSquares::choose(int index) {
  if (index == current_)
    return;
  setCurrent(index);
  emit currentChanged(index);
}

void ColorSquares::keyPressEvent(QKeyEvent* event) {
  const int at = std::max(current_, 0);
  switch (event->key()) {
  case Qt::Key_Left:
  case Qt::Key_Up:
    choose(current_ < 0 ? 0 : std::max(at - 1, 0));
    break;
  case Qt::Key_Right:
  case Qt::Key_Down:
    choose(current_ < 0 ? 0 : std::min(at + 1, kCount - 1));
    break;
  case Qt::Key_Space:
  case Qt::Key_Return:
  case Qt::Key_Enter:
    choose(at);
    emit colorRequested(at);
    break;
  default:
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
}

void ColorSquares::focusInEvent(QFocusEvent* event) {
  update();
  QWidget::focusInEvent(event);
}

void ColorSquares::focusOutEvent(QFocusEvent* event) {
  update();
  QWidget::focusOutEvent(event);
}
