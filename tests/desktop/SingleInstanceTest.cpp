#include "SingleInstance.h"
#include "DesktopFakes.h"
#include "TempDir.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Outcome = SingleInstance::Outcome;

TEST(SingleInstance, ALaterStartAsksTheFirstToComeForwardAndEnds) {
  ensureApplication();
  TempDir folder;
  SingleInstance first(folder.path());
  ASSERT_EQ(first.claim(), Outcome::First);
  int calls = 0;
  ASSERT_TRUE(first.listen([&calls] { ++calls; }));

  SingleInstance second(folder.path());
  EXPECT_EQ(second.claim(), Outcome::OtherRunning);
  EXPECT_TRUE(QTest::qWaitFor([&calls] { return calls == 1; }, 2000));
}

// The first program listens from its start, while its window is still being
// made (a hint box there waits for the user): a later start is not refused.
TEST(SingleInstance, AStartDuringTheFirstOnesStartUpIsAnsweredWhenItsWindowIsReady) {
  ensureApplication();
  TempDir folder;
  SingleInstance first(folder.path());
  ASSERT_EQ(first.claim(), Outcome::First);
  ASSERT_TRUE(first.listen());

  SingleInstance second(folder.path());
  EXPECT_EQ(second.claim(), Outcome::OtherRunning);
  ASSERT_TRUE(QTest::qWaitFor([&first] { return first.hasUnansweredRequest(); }, 5000));
  int calls = 0;
  first.setComeForward([&calls] { ++calls; });
  EXPECT_EQ(calls, 1);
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
  EXPECT_TRUE(instance.listen([] {}));
}

// Without a runtime folder from the session the lock and the socket go below
// the temporary folder, which everybody may write: a folder planted there by
// another user must not take them.
TEST(SingleInstance, ARuntimeFolderOfAnotherUserIsNotUsed) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "handing a folder to another user needs root";
  ensureApplication();
  TempDir tmp;
  const QByteArray oldTmp = qgetenv("TMPDIR");
  const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
  qputenv("TMPDIR", tmp.path().toUtf8());
  qunsetenv("XDG_RUNTIME_DIR");
  for (const QString& name : {QStringLiteral("tessaly-0"), QStringLiteral("runtime-root")}) {
    const QByteArray planted = tmp.mkdir(name).toUtf8();
    ASSERT_EQ(::chown(planted.constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(planted.constData(), 0777), 0);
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
