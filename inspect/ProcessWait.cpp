#include "ProcessWait.h"

#include "UserPort.h"

#include <chrono>
#include <thread>

MonotonicMs steadyMs() {
  return [] {
    using namespace std::chrono;
    return qint64(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  };
}

void ProcessWait(UserPort& user, int milliseconds, const MonotonicMs& now) {
  const qint64 end = now() + milliseconds;
  for (;;) {
    user.pumpEvents();
    if (now() > end)
      return;
    // A short nap keeps the wait from spinning a core while an outside program works.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}
