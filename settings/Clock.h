#pragma once

#include <QDateTime>

#include <functional>

// Source of "now" for date stamps, so that tests and the command line can fix it.
using Clock = std::function<QDateTime()>;

inline Clock systemClock() {
  return [] { return QDateTime::currentDateTime(); };
}

inline Clock fixedClock(const QDateTime& at) {
  return [at] { return at; };
}
