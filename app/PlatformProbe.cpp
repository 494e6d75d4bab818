#include "PlatformProbe.h"

#include <QGuiApplication>

#include <cstdio>

namespace PlatformProbe {

void reportIfAsked() {
  if (qEnvironmentVariableIsEmpty("TESSALY_PROBE_PLATFORM"))
    return;
  const bool leftToRight = QGuiApplication::layoutDirection() == Qt::LeftToRight;
  std::printf("platform %s %s\n", qPrintable(QGuiApplication::platformName()),
              leftToRight ? "ltr" : "rtl");
  std::fflush(stdout);
}

} // namespace PlatformProbe
