#include "BundleProbe.h"

#include <cstdio>

namespace BundleProbe {

void reportIfAsked(const QString& helpFile, const QString& initialSettings,
                   const QString& windowTitle) {
  if (qEnvironmentVariableIsEmpty("TESSALY_PROBE_BUNDLE"))
    return;
  std::printf("help %s\nconfig %s\nwindow %s\n", qPrintable(helpFile), qPrintable(initialSettings),
              qPrintable(windowTitle));
  std::fflush(stdout);
}

} // namespace BundleProbe
