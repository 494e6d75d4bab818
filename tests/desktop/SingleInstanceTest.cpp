#include "SingleInstance.h"
#include "DesktopFakes.h"
#include "TempDir.h"

#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTest>

#include <gtest/gtest.h>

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
  QTest::qWait(300); // the request arrives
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

TEST(SingleInstance, AHeldLockWithNobodyAnsweringFails) {
  ensureApplication();
  TempDir folder;
  SingleInstance first(folder.path());
  ASSERT_EQ(first.claim(), Outcome::First); // holds the lock but never listens
  SingleInstance second(folder.path());
  EXPECT_EQ(second.claim(), Outcome::Failed);
}

} // namespace
