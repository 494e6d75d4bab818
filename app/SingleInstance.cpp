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
constexpr int kConnectMs = 1000;
// A message travels as a tag, its length and its bytes; the first program
// answers one byte once it has taken it.
const QByteArray kTag = QByteArrayLiteral("TSLY");
constexpr int kHeaderSize = 8;
constexpr char kTaken = 'k';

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
  if (lock_.error() != QLockFile::LockFailedError)
    return Outcome::Failed;
  return handToFirst(message) ? Outcome::OtherRunning : Outcome::Failed;
}

bool SingleInstance::handToFirst(const QByteArray& message) {
  // The first program may hold the lock but not listen yet: try for a while.
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < kConnectMs) {
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (socket.waitForConnected(200)) {
      socket.write(frame(message));
      while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(kAnswerMs)) {
      }
      const bool taken = socket.bytesToWrite() == 0 && socket.waitForReadyRead(kAnswerMs) &&
                         socket.read(1) == QByteArray(1, kTaken);
      socket.disconnectFromServer();
      return taken;
    }
    QThread::msleep(50);
  }
  return false;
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
  // A start that never finishes its message is not waited for.
  QTimer::singleShot(kAnswerMs, socket, [socket] { socket->abort(); });
  auto received = std::make_shared<QByteArray>();
  QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket, received] {
    received->append(socket->readAll());
    if (received->size() < kHeaderSize)
      return;
    const qint64 length = announcedLength(received->left(kHeaderSize));
    if (length < 0 || received->size() > kHeaderSize + length) {
      socket->abort();
      return;
    }
    if (received->size() < kHeaderSize + length)
      return;
    const QByteArray message = received->mid(kHeaderSize);
    received->clear();
    socket->write(QByteArray(1, kTaken));
    socket->flush();
    // Out of the socket's own signal: the work may open dialogs of its own.
    QTimer::singleShot(0, server_.get(), [this, message] { deliver(message); });
  });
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
