#include "OfficeEnding.h"

#include "ChildProcess.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>

void OfficeEnding::begin(std::unique_ptr<QProcess> process, int leaderPid,
                         std::chrono::milliseconds grace, std::chrono::milliseconds signalWait,
                         std::shared_ptr<const void> inUse) {
  // Owned by the application: whatever is left at its end goes with it.
  auto* ending = new OfficeEnding(std::move(process), leaderPid, std::move(inUse));
  QTimer::singleShot(grace, ending, [ending] { ending->signalGroup(false); });
  QTimer::singleShot(grace + signalWait, ending, [ending] { ending->signalGroup(true); });
}

OfficeEnding::OfficeEnding(std::unique_ptr<QProcess> process, int leaderPid,
                           std::shared_ptr<const void> inUse)
    : QObject(QCoreApplication::instance())
    , process_(process.release())
    , leader_(leaderPid)
    , inUse_(std::move(inUse)) {
  process_->setParent(this);
  connect(process_, &QProcess::finished, this, [this] {
    // A launcher's children may outlive it.
    platform::signalProcessGroup(leader_, platform::EndSignal::Force);
    deleteLater();
  });
}

OfficeEnding::~OfficeEnding() {
  // The office first (QProcess kills a running one), then what it used.
  delete process_;
}

void OfficeEnding::signalGroup(bool force) {
  platform::signalProcessGroup(leader_,
                               force ? platform::EndSignal::Force : platform::EndSignal::Ask);
  if (force)
    process_->kill();
}
