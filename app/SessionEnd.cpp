#include "SessionEnd.h"

#include "ProcessSignals.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

SessionEnd::SessionEnd(std::function<void()> end, QObject* parent)
    : QObject(parent)
    , end_(std::move(end)) {
  const int fd = platform::termRequests();
  if (fd >= 0) {
    notifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this, fd] {
      platform::drainTermRequests(fd);
      endOnce();
    });
  }
  connect(qGuiApp, &QGuiApplication::commitDataRequest, this,
          [this](QSessionManager&) { endOnce(); });
}

void SessionEnd::endOnce() {
  if (ended_)
    return;
  ended_ = true;
  end_();
}
