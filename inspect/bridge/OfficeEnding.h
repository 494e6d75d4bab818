#pragma once

#include <QObject>

#include <chrono>
#include <memory>

class QProcess;

// Ends an office of ours while the event loop goes on: it is given `grace`
// to end by itself, then the system is asked to end its process group, and
// after `signalWait` the group is killed. Frees itself when the office is gone.
class OfficeEnding : public QObject {
public:
  // `inUse` (the office's user installation) is let go once the office is gone.
  static void begin(std::unique_ptr<QProcess> process, int leaderPid,
                    std::chrono::milliseconds grace, std::chrono::milliseconds signalWait,
                    std::shared_ptr<const void> inUse);
  ~OfficeEnding() override;

private:
  OfficeEnding(std::unique_ptr<QProcess> process, int leaderPid, std::shared_ptr<const void> inUse);
  void signalGroup(bool force);

  QProcess* process_;
  int leader_;
  std::shared_ptr<const void> inUse_;
};
