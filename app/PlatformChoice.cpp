#include "PlatformChoice.h"

#include <QtGlobal>

namespace PlatformChoice {

namespace {

bool choosesPlatform(const QByteArrayList& toolkitArguments) {
  for (const QByteArray& arg : toolkitArguments) {
    if (arg == "-platform" || arg == "--platform")
      return true;
  }
  return false;
}

} // namespace

Environment Environment::ofProcess() {
  return {qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY")};
}

QByteArrayList toolkitOptions(const QByteArrayList& toolkitArguments, const Environment& env) {
  if (!env.qpaPlatform.isEmpty() || choosesPlatform(toolkitArguments))
    return {};
  if (env.waylandDisplay.isEmpty() || env.display.isEmpty())
    return {};
  // Native Wayland only when XWayland cannot be reached after all: a panel
  // that cannot stay on top beats no program.
  return {QByteArrayLiteral("-platform"), QByteArrayLiteral("xcb;wayland")};
}

} // namespace PlatformChoice
