#include "FirstPaintProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>

void FirstPaintProbe::installIfAsked() {
  if (qEnvironmentVariableIsEmpty("TESSALY_PROBE_PAINT"))
    return;
  qApp->installEventFilter(new FirstPaintProbe(qApp));
}

bool FirstPaintProbe::eventFilter(QObject* watched, QEvent* event) {
  if (!done_ && event->type() == QEvent::Paint && watched->isWidgetType()) {
    const QWidget* window = static_cast<QWidget*>(watched)->window();
    if (window->objectName() == QLatin1String("TFDropFrm")) {
      done_ = true;
      std::fputs("painted\n", stdout);
      std::fflush(stdout);
    }
  }
  return QObject::eventFilter(watched, event);
}
