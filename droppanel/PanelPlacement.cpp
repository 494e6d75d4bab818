#include "PanelPlacement.h"

namespace PanelPlacement {

QRect keepOnScreen(const QRect& stored, const QSize& virtualScreen) {
  QRect r = stored;
  if (r.left() > virtualScreen.width() - r.width())
    r.moveLeft(virtualScreen.width() - r.width());
  if (r.top() > virtualScreen.height() - r.height())
    r.moveTop(virtualScreen.height() - r.height());
  return r;
}

int followScreen(int storedLeft, int currentLeft, int width, const QSize& virtualScreen) {
  if (storedLeft < virtualScreen.width())
    return storedLeft;
  if (currentLeft > virtualScreen.width() - width)
    return virtualScreen.width() - width;
  return currentLeft;
}

} // namespace PanelPlacement
