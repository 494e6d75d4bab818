#pragma once

#include <QPoint>
#include <QRect>

#include <optional>

class QWidget;

// How windows meet small screens: each fits the screen's available area when
// shown, and windows that serve the drop panel stand beside it.
namespace WindowFit {

// The frame moved onto the area, and shrunk where it is larger than the area.
QRect fitted(const QRect& frame, const QRect& available);
// The top left for a frame of this size right of the panel, else left of it,
// where the area has room; nothing where neither side has.
std::optional<QPoint> beside(const QSize& frame, const QRect& panel, const QRect& available);

// Fits a window to the available area of its screen: moved in, and where it
// cannot fit, shrunk below its minimum size (its content must then scroll).
void fitToScreen(QWidget& window);
// Moves a window beside the visible drop panel where the screen has room.
void placeBesidePanel(QWidget& window);

} // namespace WindowFit
