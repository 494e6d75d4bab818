#include "CleanJob.h"

#include <QCoreApplication>
#include <QThread>

CleanJob::CleanJob(QList<CleanRequest> requests, Runner runner)
    : requests_(std::move(requests))
    , runner_(std::move(runner)) {}

CleanJob::~CleanJob() {
  if (thread_)
    thread_->wait();
  delete thread_;
}

void CleanJob::start() {
  thread_ = QThread::create([this] { run(); });
  // The thread's own signal arrives queued, after every outcome it emitted.
  connect(thread_, &QThread::finished, this, &CleanJob::finished);
  connect(thread_, &QThread::finished, this, &QObject::deleteLater);
  if (QCoreApplication* app = QCoreApplication::instance())
    connect(app, &QCoreApplication::aboutToQuit, this, &CleanJob::stopAndWait);
  thread_->start();
}

void CleanJob::run() {
  for (const CleanRequest& request : requests_) {
    if (stop_)
      break;
    emit cleaned(runner_(request));
  }
}

void CleanJob::stopAndWait() {
  stop_ = true;
  thread_->wait();
}
