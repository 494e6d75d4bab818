#include "SingleInstance.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <memory>
#include <utility>

namespace {
const QString kName = QStringLiteral("Vantor_Mutex");
// A message travels as a tag, its length and its bytes; the first program
// answers one byte once it has taken it, and the later start confirms with
// one byte that it has not given up.
const QByteArray kTag = QByteArrayLiteral("TSLY");
constexpr int kHeaderSize = 8;
constexpr char kTaken = 'k';
// The later start still waits: the first program may run its request.
constexpr char kConfirmed = 'c';

QByteArray frame(const QByteArray& message) {
  QByteArray length;
  QDataStream(&length, QIODevice::WriteOnly) << quint32(message.size());
  return kTag + length + message;
}

// The announced length of a framed message; -1 for bytes that are no frame.
qint64 announcedLength(const QByteArray& header) {
  if (!header.startsWith(kTag))
    return -1;
  quint32 length = 0;
  QDataStream(header.mid(kTag.size(), 4)) >> length;
  return length <= SingleInstance::kMaxMessage ? qint64(length) : -1;
}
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

SingleInstance::Outcome SingleInstance::claim(int waitForLockMs, const QByteArray& message) {
  if (folderless_ || message.size() > kMaxMessage)
    return Outcome::Failed;
  if (lock_.tryLock(waitForLockMs))
    return Outcome::First;
  // The first program may hold the lock but not listen yet, or no longer:
  // in its start-up it will answer, in its exit it will give the lock up.
  QElapsedTimer clock;
  clock.start();
  while (lock_.error() == QLockFile::LockFailedError && clock.elapsed() < kStartWaitMs) {
    // Trying again is safe: a message not confirmed is never run.
    if (handToFirst(message))
      return Outcome::OtherRunning;
    QThread::msleep(50);
    if (lock_.tryLock(0))
      return Outcome::First;
  }
  return Outcome::Failed;
}

bool SingleInstance::handToFirst(const QByteArray& message) {
  QLocalSocket socket;
  socket.connectToServer(socketPath_);
  if (!socket.waitForConnected(200))
    return false;
  socket.write(frame(message));
  while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(kAnswerMs)) {
  }
  bool taken = socket.bytesToWrite() == 0 && socket.waitForReadyRead(kAnswerMs) &&
               socket.read(1) == QByteArray(1, kTaken);
  // Only now the first program runs the request: one this start gave up on
  // is never run behind its back.
  if (taken) {
    socket.write(QByteArray(1, kConfirmed));
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(kAnswerMs)) {
    }
    taken = socket.bytesToWrite() == 0;
    // The first program ends the connection once it has the confirmation:
    // its request is under way when this start ends.
    if (taken)
      socket.waitForDisconnected(kAnswerMs);
  }
  socket.disconnectFromServer();
  return taken;
}

bool SingleInstance::listen(Handler handler) {
  handler_ = std::move(handler);
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  QLocalServer::removeServer(socketPath_);
  if (!server_->listen(socketPath_))
    return false;
  QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection())
      serve(socket);
  });
  return true;
}

void SingleInstance::serve(QLocalSocket* socket) {
  QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
  auto incoming = std::make_shared<Incoming>();
  const auto take = [this, socket, incoming] {
    incoming->received.append(socket->readAll());
    if (!incoming->answered)
      answer(socket, *incoming);
    else
      confirm(socket, *incoming);
  };
  QObject::connect(socket, &QLocalSocket::readyRead, socket, take);
  // A start that never finishes its message, or never confirms, is not
  // waited for; what it sent in time still counts.
  QTimer::singleShot(kAnswerMs, socket, [socket, incoming, take] {
    take();
    if (!incoming->confirmed)
      socket->abort();
  });
}

void SingleInstance::answer(QLocalSocket* socket, Incoming& incoming) {
  if (incoming.received.size() < kHeaderSize)
    return;
  const qint64 length = announcedLength(incoming.received.left(kHeaderSize));
  if (length < 0 || incoming.received.size() > kHeaderSize + length) {
    socket->abort();
    return;
  }
  if (incoming.received.size() < kHeaderSize + length)
    return;
  incoming.message = incoming.received.mid(kHeaderSize);
  incoming.received.clear();
  incoming.answered = true;
  socket->write(QByteArray(1, kTaken));
  socket->flush();
}

void SingleInstance::confirm(QLocalSocket* socket, Incoming& incoming) {
  if (incoming.received.isEmpty() || incoming.confirmed)
    return;
  if (incoming.received != QByteArray(1, kConfirmed)) {
    socket->abort();
    return;
  }
  incoming.confirmed = true;
  socket->disconnectFromServer();
  // Out of the socket's own signal: the work may open dialogs of its own.
  QTimer::singleShot(0, server_.get(), [this, message = incoming.message] { deliver(message); });
}

void SingleInstance::deliver(const QByteArray& message) {
  if (handler_)
    handler_(message);
  else
    waiting_.append(message);
}

void SingleInstance::setHandler(Handler handler) {
  handler_ = std::move(handler);
  while (handler_ && !waiting_.isEmpty())
    handler_(waiting_.takeFirst());
}

void SingleInstance::release() {
  if (server_)
    server_->close();
  server_.reset();
  lock_.unlock();
}
