#include "CleanJob.h"

#include "CleanSession.h"
#include "DropRecorder.h"

#include <QCoreApplication>
#include <QThread>

namespace {

// Keeps what the maker reports on its thread, for the journal on the GUI thread.
template <typename Copy> class CopySteps : public DropRecorder {
public:
  void copied(const QString& source, const QString& copy) override { copies << Copy{source, copy}; }
  QList<Copy> copies;
};

} // namespace

CleanJob::CleanJob(QList<CleanRequest> requests, CleanMaker maker)
    : requests_(std::move(requests))
    , maker_(std::move(maker)) {}

CleanJob::~CleanJob() {
  if (thread_)
    thread_->wait();
  delete thread_;
}

void CleanJob::start() {
  thread_ = QThread::create([this] { run(); });
  // The thread's own signal arrives queued, after every outcome it delivered.
  connect(thread_, &QThread::finished, this, &CleanJob::finished);
  connect(thread_, &QThread::finished, this, &QObject::deleteLater);
  if (QCoreApplication* app = QCoreApplication::instance())
    connect(app, &QCoreApplication::aboutToQuit, this, &CleanJob::stopAndWait);
  thread_->start();
}

void CleanJob::run() {
  const CleanSession session;
  for (const CleanRequest& request : requests_) {
    if (stop_)
      break;
    CopySteps<Copy> steps;
    const CleanOutcome outcome = maker_.make(request, steps);
    QMetaObject::invokeMethod(
        this, [this, outcome, copies = steps.copies] { deliver(outcome, copies); },
        Qt::QueuedConnection);
  }
}

void CleanJob::deliver(const CleanOutcome& outcome, const QList<Copy>& copies) {
  if (maker_.journal && !copies.isEmpty()) {
    // One drop per copy, begun and ended here: a drop of the panel that
    // lets events run meanwhile never takes this copy as its own step.
    maker_.journal->dropStarted(kCleanCopyZone, 1);
    for (const Copy& copy : copies)
      maker_.journal->copied(copy.source, copy.copy);
    maker_.journal->dropEnded();
  }
  emit cleaned(outcome);
}

void CleanJob::stopAndWait() {
  stop_ = true;
  thread_->wait();
  // The copy in hand reaches the journal even though the event loop has ended.
  QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}
