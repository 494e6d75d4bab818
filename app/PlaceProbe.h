#pragma once

#include <QHash>
#include <QObject>
#include <QRect>

// For end-to-end tests only: with TESSALY_PROBE_PLACES set, each named tool
// button prints where it is drawn, relative to its window, whenever that
// changes: "place ToolButton4 62 28 56 37" (left, top, width, height).
class PlaceProbe : public QObject {
  Q_OBJECT
public:
  static void installIfAsked();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  using QObject::QObject;
  QHash<QString, QRect> places_;
};
