#include "PanelEnvironment.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

PanelEnvironment PanelEnvironment::fromSystem() {
  PanelEnvironment env;
  env.dpi = [] {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : 96.0;
  };
  env.virtualScreen = [] {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
      return QSize(1920, 1080);
    // Screens at negative coordinates are not considered.
    const QRect all = screen->virtualGeometry();
    return QSize(all.right() + 1, all.bottom() + 1);
  };
  return env;
}
