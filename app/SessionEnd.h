#pragma once

#include <QObject>

#include <functional>

class QSessionManager;
class QSocketNotifier;

// The system asks the program to end: SIGTERM, or the session manager's
// request to save at logout. Each reaches the event loop and runs `end`
// once; later requests, also during that save, change nothing.
class SessionEnd : public QObject {
public:
  explicit SessionEnd(std::function<void()> end, QObject* parent = nullptr);

private:
  void endOnce();

  std::function<void()> end_;
  QSocketNotifier* notifier_ = nullptr;
  bool ended_ = false;
};
