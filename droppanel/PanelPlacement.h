#pragma once

#include <QRect>
#include <QSize>

// Where the drop panel may stand on the virtual screen.
namespace PanelPlacement {

inline constexpr int kMinHeight = 50;

// Pulls a stored place back so that the panel's right and bottom edges
// lie on the virtual screen.
QRect keepOnScreen(const QRect& stored, const QSize& virtualScreen);
// The left edge after the monitor arrangement changed: back to the stored
// left when it lies on the screen again, else just inside the right edge.
int followScreen(int storedLeft, int currentLeft, int width, const QSize& virtualScreen);

} // namespace PanelPlacement
