#include "PlaceProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QToolButton>

#include <cstdio>

void PlaceProbe::installIfAsked() {
  if (qEnvironmentVariableIsEmpty("TESSALY_PROBE_PLACES"))
    return;
  qApp->installEventFilter(new PlaceProbe(qApp));
}

bool PlaceProbe::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint && !watched->objectName().isEmpty()) {
    if (const auto* button = qobject_cast<QToolButton*>(watched)) {
      const QRect place(button->mapTo(button->window(), QPoint(0, 0)), button->size());
      QRect& known = places_[button->objectName()];
      if (known != place) {
        known = place;
        std::printf("place %s %d %d %d %d\n", qPrintable(button->objectName()), place.x(),
                    place.y(), place.width(), place.height());
        std::fflush(stdout);
      }
    }
  }
  return QObject::eventFilter(watched, event);
}
