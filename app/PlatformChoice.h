#pragma once

#include <QByteArray>
#include <QByteArrayList>

// Which windowing platform Qt is to use, decided before the application
// object exists. A Wayland client cannot keep itself on top nor place
// itself, and the panel needs both: on a Wayland session that also offers
// XWayland the program runs as an X client, unless the user chose a platform
// (QT_QPA_PLATFORM, or -platform before --zone).
namespace PlatformChoice {

struct Environment {
  QByteArray qpaPlatform;    // QT_QPA_PLATFORM
  QByteArray waylandDisplay; // WAYLAND_DISPLAY
  QByteArray display;        // DISPLAY

  static Environment ofProcess();
};

// The options to add to Qt's arguments: empty, or -platform with its value.
// toolkitArguments are the arguments Qt gets, without the program name.
QByteArrayList toolkitOptions(const QByteArrayList& toolkitArguments, const Environment& env);

} // namespace PlatformChoice
