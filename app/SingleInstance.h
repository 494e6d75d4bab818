#pragma once

#include <QByteArray>
#include <QList>
#include <QLockFile>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;

// One running program per user. The first start holds a lock file and
// listens on a local socket; a later start finds the lock taken, hands its
// message to the first one through the socket, waits until it is taken, and
// ends; while the first one starts or ends and does not listen, the later
// start waits for it or for its lock. An empty message asks the first one to come forward. A lock
// left by a crashed program is taken over.
class SingleInstance {
public:
  enum class Outcome { First, OtherRunning, Failed };
  using Handler = std::function<void(const QByteArray& message)>;

  // How long a later start waits for the first one to take its message.
  static constexpr int kAnswerMs = 10000;
  // How long a later start waits for a first one that holds the lock but
  // does not listen (starting, or ending) to listen or give the lock up.
  static constexpr int kStartWaitMs = 5000;
  // The largest message taken; far beyond what a command line can carry.
  static constexpr qint64 kMaxMessage = 64 * 1024 * 1024;

  explicit SingleInstance(const QString& folder);
  ~SingleInstance();

  // The user's runtime folder, else a folder of the user's own below the
  // temporary folder; empty when there is none the user alone can write.
  static QString defaultFolder();

  // Works without an application object, so a later start ends at once.
  // A program started by a restart waits up to waitForLockMs for the lock of
  // the instance that is ending, instead of handing over to it.
  Outcome claim(int waitForLockMs = 0, const QByteArray& message = {});
  // Needs the application object; the handler runs, from the event loop,
  // for the message of every later start.
  bool listen(Handler handler = {});
  // Messages that came before there was a handler are handed to it now.
  void setHandler(Handler handler);
  // A later start has handed over a message that waits for setHandler().
  bool hasUnansweredRequest() const { return !waiting_.isEmpty(); }
  // Gives up the lock and the socket while the program still runs, so that
  // the program it starts for a restart can take them over.
  void release();

private:
  // What a later start has sent so far.
  struct Incoming {
    QByteArray received;
    QByteArray message;
    bool answered = false;  // the message is complete and taken
    bool confirmed = false; // the later start still waited: it runs
  };

  // Whether the first program took the message, to run it.
  bool handToFirst(const QByteArray& message);
  void serve(QLocalSocket* socket);
  void answer(QLocalSocket* socket, Incoming& incoming);
  void confirm(QLocalSocket* socket, Incoming& incoming);
  void deliver(const QByteArray& message);

  bool folderless_; // no folder: nothing is claimed
  QString socketPath_;
  QLockFile lock_;
  std::unique_ptr<QLocalServer> server_;
  Handler handler_;
  QList<QByteArray> waiting_;
};
