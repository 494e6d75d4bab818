#pragma once

#include "CleanCopy.h"

#include <QList>
#include <QObject>

#include <atomic>
#include <functional>

class QThread;

// Makes the clean copies on a thread of its own, so that the window stays
// responsive while the office takes seconds. The job outlives whoever
// started it: a window closed meanwhile only misses the outcomes, and the
// job frees itself and its thread at the end. A program that quits waits
// for the file in hand and skips the rest.
class CleanJob : public QObject {
  Q_OBJECT
public:
  using Runner = std::function<CleanOutcome(const CleanRequest&)>;

  // The job frees itself once started and done; connect to it before start().
  CleanJob(QList<CleanRequest> requests, Runner runner);
  ~CleanJob() override;
  void start();

signals:
  void cleaned(const CleanOutcome& outcome);
  void finished();

private:
  void run();
  void stopAndWait();

  QList<CleanRequest> requests_;
  Runner runner_;
  QThread* thread_ = nullptr;
  std::atomic<bool> stop_ = false;
};
