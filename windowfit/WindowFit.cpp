#include "WindowFit.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int kGap = 8;

QScreen* screenOf(const QWidget& window) {
  if (QScreen* at = QGuiApplication::screenAt(window.frameGeometry().center()))
    return at;
  return window.screen() ? window.screen() : QGuiApplication::primaryScreen();
}

// The panel is found by name: it belongs to no window it serves.
const QWidget* visiblePanel() {
  for (const QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->objectName() == QLatin1String("TFDropFrm"))
      return w;
  }
  return nullptr;
}

} // namespace

namespace WindowFit {

QRect fitted(const QRect& frame, const QRect& available) {
  const QSize size = frame.size().boundedTo(available.size());
  const int left = std::clamp(frame.left(), available.left(), available.right() - size.width() + 1);
  const int top = std::clamp(frame.top(), available.top(), available.bottom() - size.height() + 1);
  return {QPoint(left, top), size};
}

std::optional<QPoint> beside(const QSize& frame, const QRect& panel, const QRect& available) {
  const int top = std::clamp(panel.top(), available.top(),
                             std::max(available.top(), available.bottom() - frame.height() + 1));
  if (panel.right() + kGap + frame.width() <= available.right() + 1)
    return QPoint(panel.right() + 1 + kGap, top);
  if (panel.left() - kGap - frame.width() >= available.left())
    return QPoint(panel.left() - kGap - frame.width(), top);
  return std::nullopt;
}

void fitToScreen(QWidget& window) {
  const QScreen* screen = screenOf(window);
  if (!screen)
    return;
  const QRect frame = window.frameGeometry();
  const QRect fit = fitted(frame, screen->availableGeometry());
  if (fit == frame)
    return;
  // The frame's edges are the window manager's; the rest is ours to size.
  const QSize edges = frame.size() - window.size();
  const QSize inner = fit.size() - edges;
  window.setMinimumSize(window.minimumSize().boundedTo(inner));
  window.resize(inner);
  window.move(fit.topLeft());
}

void placeBesidePanel(QWidget& window) {
  const QWidget* panel = visiblePanel();
  const QScreen* screen = panel ? screenOf(*panel) : nullptr;
  if (!screen)
    return;
  const QRect area = screen->availableGeometry();
  const QRect frame = window.frameGeometry();
  if (!frame.intersects(panel->frameGeometry()))
    return;
  if (const std::optional<QPoint> at = beside(frame.size(), panel->frameGeometry(), area))
    window.move(*at);
}

} // namespace WindowFit
