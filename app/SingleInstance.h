#pragma once

#include <QLockFile>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;

// One running program per user. The first start holds a lock file and
// listens on a local socket; a later start finds the lock taken, asks the
// first one through the socket to come forward, and ends. A lock left by
// a crashed program is taken over.
class SingleInstance {
public:
  enum class Outcome { First, OtherRunning, Failed };

  explicit SingleInstance(const QString& folder);
  ~SingleInstance();

  // The user's runtime folder, else a folder of the user's own below the
  // temporary folder; empty when there is none the user alone can write.
  static QString defaultFolder();

  // Works without an application object, so a second start ends at once.
  // A program started by a restart waits up to waitForLockMs for the lock of
  // the instance that is ending, instead of handing over to it.
  Outcome claim(int waitForLockMs = 0);
  // Needs the application object; comeForward runs for every later start.
  bool listen(std::function<void()> comeForward = {});
  // A later start that asked before there was anything to bring forward is
  // answered as soon as this is set.
  void setComeForward(std::function<void()> comeForward);
  // A later start has asked and waits for setComeForward().
  bool hasUnansweredRequest() const { return unanswered_; }
  // Gives up the lock and the socket while the program still runs, so that
  // the program it starts for a restart can take them over.
  void release();

private:
  bool askFirstToComeForward();

  bool folderless_; // no folder: nothing is claimed
  QString socketPath_;
  QLockFile lock_;
  std::unique_ptr<QLocalServer> server_;
  std::function<void()> comeForward_;
  bool unanswered_ = false;
};
