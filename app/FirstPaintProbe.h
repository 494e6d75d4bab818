#pragma once

#include <QObject>

// For start-up measurements only: with TESSALY_PROBE_PAINT set, the first
// paint of the drop panel prints "painted" on standard output.
class FirstPaintProbe : public QObject {
  Q_OBJECT
public:
  static void installIfAsked();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  using QObject::QObject;
  bool done_ = false;
};
