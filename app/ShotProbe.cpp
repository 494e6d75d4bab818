#include "ShotProbe.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace ShotProbe {

namespace {

// Long enough for the panel's second placement after its first paint.
constexpr int kSettleMs = 2000;

void takeShots(const QString& folder) {
  QDir().mkpath(folder);
  std::printf("tray %d\n", QSystemTrayIcon::isSystemTrayAvailable() ? 1 : 0);
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || window->objectName().isEmpty())
      continue;
    const QPixmap shot = window->grab();
    shot.save(folder + u'/' + window->objectName() + QStringLiteral(".png"));
    std::printf("shot %s %dx%d\n", qPrintable(window->objectName()), shot.width(), shot.height());
  }
  std::fflush(stdout);
}

} // namespace

void installIfAsked() {
  const QString folder = qEnvironmentVariable("TESSALY_PROBE_SHOTS");
  if (folder.isEmpty())
    return;
  QTimer::singleShot(kSettleMs, qApp, [folder] { takeShots(folder); });
}

} // namespace ShotProbe
