#pragma once

#include "CleanCopy.h"

#include <QList>
#include <QObject>

#include <atomic>
#include <functional>

class DropRecorder;
class QThread;

// How the program makes clean copies: the maker, which reports each copy
// to the recorder it is given, and the journal that keeps them (used on the
// GUI thread only, as every drop uses it; none keeps no record).
struct CleanMaker {
  using Make = std::function<CleanOutcome(const CleanRequest&, DropRecorder&)>;
  Make make;
  DropRecorder* journal = nullptr;

  explicit operator bool() const { return bool(make); }
};

// Makes the clean copies on a thread of its own, so that the window stays
// responsive while the office takes seconds. Each copy goes to the journal
// as a drop of its own, from the GUI thread, whether or not anyone still
// listens. The job outlives whoever started it: a window closed meanwhile
// only misses the outcomes, and the job frees itself and its thread at the
// end. A program that quits waits for the file in hand and skips the rest.
class CleanJob : public QObject {
  Q_OBJECT
public:
  // The job frees itself once started and done; connect to it before start().
  CleanJob(QList<CleanRequest> requests, CleanMaker maker);
  ~CleanJob() override;
  void start();

signals:
  void cleaned(const CleanOutcome& outcome);
  void finished();

private:
  struct Copy {
    QString source;
    QString copy;
  };
  void run();
  void deliver(const CleanOutcome& outcome, const QList<Copy>& copies);
  void stopAndWait();

  QList<CleanRequest> requests_;
  CleanMaker maker_;
  QThread* thread_ = nullptr;
  std::atomic<bool> stop_ = false;
};
