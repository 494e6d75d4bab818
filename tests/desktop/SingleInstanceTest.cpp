#include "SingleInstance.h"
#include "DesktopFakes.h"
#include "LaterStart.h"
#include "TempDir.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSysInfo>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Outcome = SingleInstance::Outcome;

TEST(SingleInstance, ALaterStartAsksTheFirstToComeForwardAndEnds) {
  ensureApplication();
  TempDir folder;
  SingleInstance first(folder.path());
  ASSERT_EQ(first.claim(), Outcome::First);
  QByteArrayList got;
  ASSERT_TRUE(first.listen([&got](const QByteArray& message) { got << message; }));

  EXPECT_EQ(claimBeside(folder.path()), Outcome::OtherRunning);
  EXPECT_TRUE(QTest::qWaitFor([&got] { return got.size() == 1; }, 2000));
  EXPECT_EQ(got, QByteArrayList{QByteArray()}) << "an empty message: come forward";
}

TEST(SingleInstance, ALaterStartsMessageArrivesByteForByte) {
  ensureApplication();
  TempDir folder;
  SingleInstance first(folder.path());
  ASSERT_EQ(first.claim(), Outcome::First);
  QByteArrayList got;
  ASSERT_TRUE(first.listen([&got](const QByteArray& message) { got << message; }));

  QByteArray everyByte;
  for (int i = 0; i < 256; ++i)
    everyByte.append(char(i));
  const QByteArray large = everyByte.repeated(8 * 1024); // 2 MiB, more than a socket buffer
  for (const QByteArray& message : {everyByte, large}) {
    got.clear();
    EXPECT_EQ(claimBeside(folder.path(), message), Outcome::OtherRunning);
    ASSERT_TRUE(QTest::qWaitFor([&got] { return !got.isEmpty(); }, 2000));
    EXPECT_EQ(got, QByteArrayList{message});
  }
}

// Anything else on the socket is dropped unanswered, and the next start is
// served as before.
TEST(SingleInstance, BytesThatAreNoMessageAreDropped) {
  ensureApplication();
  TempDir folder;
  SingleInstance first(folder.path());
  ASSERT_EQ(first.claim(), Outcome::First);
  QByteArrayList got;
  ASSERT_TRUE(first.listen([&got](const QByteArray& message) { got << message; }));
  const auto header = [](const char* tag, quint32 length) {
    QByteArray bytes(tag);
    QDataStream(&bytes, QIODevice::Append) << length;
    return bytes;
  };
  const struct {
    const char* name;
    QByteArray bytes;
  } rows[] = {
      {"another tag", header("HTTP", 2) + "ok"},
      {"longer than any message", header("TSLY", SingleInstance::kMaxMessage + 1)},
      {"more than announced", header("TSLY", 2) + "abc"},
  };
  for (const auto& row : rows) {
    QLocalSocket socket;
    socket.connectToServer(folder.file(QStringLiteral("Vantor_Mutex.socket")));
    ASSERT_TRUE(socket.waitForConnected(1000)) << row.name;
    socket.write(row.bytes);
    socket.flush();
    EXPECT_TRUE(QTest::qWaitFor(
        [&socket] { return socket.state() == QLocalSocket::UnconnectedState; }, 2000))
        << row.name;
    EXPECT_EQ(socket.readAll(), QByteArray()) << row.name;
  }
  QTest::qWait(50);
  EXPECT_TRUE(got.isEmpty());
  EXPECT_EQ(claimBeside(folder.path(), "after"), Outcome::OtherRunning);
  EXPECT_TRUE(QTest::qWaitFor([&got] { return got == QByteArrayList{"after"}; }, 2000));
}

// The first program listens from its start, while its window is still being
// made (a hint box there waits for the user): a later start is not refused.
TEST(SingleInstance, AStartDuringTheFirstOnesStartUpIsAnsweredWhenItsWindowIsReady) {
  ensureApplication();
  TempDir folder;
  SingleInstance first(folder.path());
  ASSERT_EQ(first.claim(), Outcome::First);
  ASSERT_TRUE(first.listen());

  EXPECT_EQ(claimBeside(folder.path(), "one"), Outcome::OtherRunning);
  EXPECT_EQ(claimBeside(folder.path(), "two"), Outcome::OtherRunning);
  ASSERT_TRUE(QTest::qWaitFor([&first] { return first.hasUnansweredRequest(); }, 5000));
  QByteArrayList got;
  first.setHandler([&got](const QByteArray& message) { got << message; });
  EXPECT_EQ(got, (QByteArrayList{"one", "two"}));
  EXPECT_FALSE(first.hasUnansweredRequest());
}

// A later start that gave up (its wait ran out, its user was told the start
// failed) must not have its request run afterwards.
TEST(SingleInstance, ARequestWhoseStartGaveUpIsNotRun) {
  ensureApplication();
  TempDir folder;
  SingleInstance first(folder.path());
  ASSERT_EQ(first.claim(), Outcome::First);
  QByteArrayList got;
  ASSERT_TRUE(first.listen([&got](const QByteArray& message) { got << message; }));
  QByteArray frame("TSLY");
  QDataStream(&frame, QIODevice::Append) << quint32(4);
  frame += "gone";
  for (const bool readsTheAnswer : {false, true}) {
    SCOPED_TRACE(readsTheAnswer ? "gone after the answer" : "gone before the answer");
    QLocalSocket socket;
    socket.connectToServer(folder.file(QStringLiteral("Vantor_Mutex.socket")));
    ASSERT_TRUE(socket.waitForConnected(1000));
    socket.write(frame);
    socket.flush();
    if (readsTheAnswer) {
      EXPECT_TRUE(QTest::qWaitFor([&socket] { return socket.bytesAvailable() > 0; }, 2000));
    }
    socket.disconnectFromServer();
    QTest::qWait(300);
  }
  EXPECT_TRUE(got.isEmpty()) << got.join(' ').toStdString();
  EXPECT_EQ(claimBeside(folder.path(), "after"), Outcome::OtherRunning);
  EXPECT_TRUE(QTest::qWaitFor([&got] { return got == QByteArrayList{"after"}; }, 2000));
}

// The first program holds the lock from its start, listens only once its
// application is made, and stops listening before its lock goes: a start
// meanwhile waits for one or the other.
TEST(SingleInstance, AStartWhileTheFirstOneStartsOrEndsWaitsForIt) {
  ensureApplication();
  {
    TempDir folder;
    SingleInstance first(folder.path());
    ASSERT_EQ(first.claim(), Outcome::First);
    QByteArrayList got;
    QTimer::singleShot(1500, [&] { first.listen([&got](const QByteArray& m) { got << m; }); });
    EXPECT_EQ(claimBeside(folder.path(), "early"), Outcome::OtherRunning);
    EXPECT_TRUE(QTest::qWaitFor([&got] { return got == QByteArrayList{"early"}; }, 2000));
  }
  {
    TempDir folder;
    SingleInstance first(folder.path());
    ASSERT_EQ(first.claim(), Outcome::First);
    QTimer::singleShot(1500, [&first] { first.release(); });
    EXPECT_EQ(claimBeside(folder.path(), "late"), Outcome::First);
  }
}

TEST(SingleInstance, TheLockOfAProgramThatIsGoneIsTakenOver) {
  ensureApplication();
  TempDir folder;
  QProcess gone;
  gone.start(QStringLiteral("true"), {});
  ASSERT_TRUE(gone.waitForStarted());
  const qint64 pid = gone.processId();
  ASSERT_TRUE(gone.waitForFinished());
  const QByteArray lock =
      QByteArray::number(pid) + "\ntessaly\n" + QSysInfo::machineHostName().toUtf8() + "\n";
  folder.write(QStringLiteral("Vantor_Mutex.lock"), lock);
  folder.write(QStringLiteral("Vantor_Mutex.socket"));

  SingleInstance instance(folder.path());
  EXPECT_EQ(instance.claim(), Outcome::First);
  EXPECT_TRUE(instance.listen([](const QByteArray&) {}));
}

// Without a runtime folder from the session the lock and the socket go below
// the temporary folder, which everybody may write: a folder planted there by
// another user must not take them. Root hands planted folders to another
// user; an ordinary user plants links to a folder another user owns.
TEST(SingleInstance, ARuntimeFolderOfAnotherUserIsNotUsed) {
  ensureApplication();
  TempDir tmp;
  const QByteArray oldTmp = qgetenv("TMPDIR");
  const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
  qputenv("TMPDIR", tmp.path().toUtf8());
  qunsetenv("XDG_RUNTIME_DIR");
  const passwd* self = ::getpwuid(::geteuid());
  ASSERT_NE(self, nullptr);
  const QString userName = QString::fromLocal8Bit(self->pw_name);
  const QStringList planted{QStringLiteral("tessaly-%1").arg(::geteuid()),
                            QStringLiteral("runtime-") + userName};
  for (const QString& name : planted) {
    const QByteArray path = tmp.file(name).toUtf8();
    if (::geteuid() == 0) {
      ASSERT_EQ(::mkdir(path.constData(), 0777), 0);
      ASSERT_EQ(::chown(path.constData(), 65534, 65534), 0);
      ASSERT_EQ(::chmod(path.constData(), 0777), 0);
    } else {
      // The temporary folder itself: root's, and writable by everybody.
      ASSERT_EQ(::symlink("/tmp", path.constData()), 0);
      ASSERT_NE(QFileInfo(QStringLiteral("/tmp")).ownerId(), ::geteuid());
    }
  }

  const QString folder = SingleInstance::defaultFolder();
  if (folder.isEmpty()) {
    EXPECT_EQ(SingleInstance(folder).claim(), Outcome::Failed);
  } else {
    const QFileInfo info(folder);
    EXPECT_EQ(info.ownerId(), ::geteuid()) << folder.toStdString();
    EXPECT_FALSE(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                       QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
  }
  const auto restore = [](const char* name, const QByteArray& value) {
    if (value.isEmpty())
      qunsetenv(name);
    else
      qputenv(name, value);
  };
  restore("TMPDIR", oldTmp);
  restore("XDG_RUNTIME_DIR", oldRuntime);
}

TEST(SingleInstance, AHeldLockWithNobodyAnsweringFails) {
  ensureApplication();
  TempDir folder;
  SingleInstance first(folder.path());
  ASSERT_EQ(first.claim(), Outcome::First); // holds the lock but never listens
  SingleInstance second(folder.path());
  EXPECT_EQ(second.claim(), Outcome::Failed);
}

} // namespace
