#include "SingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <utility>

namespace {
const QString kName = QStringLiteral("Vantor_Mutex");
constexpr int kConnectMs = 1000;
} // namespace

SingleInstance::SingleInstance(const QString& folder)
    : folderless_(folder.isEmpty())
    , socketPath_(QDir(folder).filePath(kName + QStringLiteral(".socket")))
    , lock_(QDir(folder).filePath(kName + QStringLiteral(".lock"))) {
  // Stale means: the process that took the lock is gone.
  lock_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() {
  if (server_)
    server_->close();
}

QString SingleInstance::defaultFolder() {
  // Qt makes or checks a folder of the user's own (owner and mode 0700), also
  // where it falls back below the temporary folder; empty when none is safe.
  return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

SingleInstance::Outcome SingleInstance::claim(int waitForLockMs) {
  if (folderless_)
    return Outcome::Failed;
  if (lock_.tryLock(waitForLockMs))
    return Outcome::First;
  if (lock_.error() != QLockFile::LockFailedError)
    return Outcome::Failed;
  return askFirstToComeForward() ? Outcome::OtherRunning : Outcome::Failed;
}

bool SingleInstance::askFirstToComeForward() {
  // The first program may hold the lock but not listen yet: try for a while.
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < kConnectMs) {
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (socket.waitForConnected(200)) {
      socket.write("forward\n");
      socket.waitForBytesWritten(200);
      socket.disconnectFromServer();
      return true;
    }
    QThread::msleep(50);
  }
  return false;
}

bool SingleInstance::listen(std::function<void()> comeForward) {
  comeForward_ = std::move(comeForward);
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  QLocalServer::removeServer(socketPath_);
  if (!server_->listen(socketPath_))
    return false;
  QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      if (comeForward_)
        comeForward_();
      else
        unanswered_ = true;
    }
  });
  return true;
}

void SingleInstance::setComeForward(std::function<void()> comeForward) {
  comeForward_ = std::move(comeForward);
  if (comeForward_ && std::exchange(unanswered_, false))
    comeForward_();
}

void SingleInstance::release() {
  if (server_)
    server_->close();
  server_.reset();
  lock_.unlock();
}
