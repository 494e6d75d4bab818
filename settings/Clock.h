#pragma once

#include <QDateTime>

#include <functional>
#include <memory>

// Source of "now" for date stamps, so that tests and the command line can fix it.
using Clock = std::function<QDateTime()>;

// The local time, to the second: date stamps use no finer unit, and the
// conversion to local time costs more than a rename, so it is made once per
// second instead of once per dropped file.
inline Clock systemClock() {
  struct LastSecond {
    qint64 second = -1;
    QDateTime local;
  };
  auto last = std::make_shared<LastSecond>();
  return [last] {
    const qint64 second = QDateTime::currentSecsSinceEpoch();
    if (second != last->second) {
      last->second = second;
      last->local = QDateTime::fromSecsSinceEpoch(second);
    }
    return last->local;
  };
}

inline Clock fixedClock(const QDateTime& at) {
  return [at] { return at; };
}
