/*
 * Checks a program restart: how the new program's arguments are built, how it recognises that it
 * was restarted, and how SingleInstance hands the lock and the socket from the ending program to
 * the new one.
 */
#include "Restart.h"
#include "DesktopFakes.h"
#include "LaterStart.h"
#include "SingleInstance.h"
#include "TempDir.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSysInfo>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Outcome = SingleInstance::Outcome;

TEST(Restart, TheNewProgramIsToldToWaitAndKeepsTheOtherArguments) {
  // The program path is dropped, --after-restart is put first once, even if it was already
  // present, and other options such as -x stay.
  EXPECT_EQ(Restart::argumentsFor({QStringLiteral("/opt/tessaly"), QStringLiteral("-x"),
                                   QStringLiteral("--after-restart")}),
            (QStringList{QStringLiteral("--after-restart"), QStringLiteral("-x")}));
  char program[] = "tessaly";
  char flag[] = "--after-restart";
  char zone[] = "--zone";
  char one[] = "1";
  char* restarted[] = {program, flag, nullptr};
  char* plain[] = {program, nullptr};
  char* fileNamedLikeTheFlag[] = {program, zone, one, flag, nullptr};
  EXPECT_TRUE(Restart::requested(2, restarted));
  EXPECT_FALSE(Restart::requested(1, plain));
  // The flag only counts where the restarted argument list puts it, as the first argument, so a
  // flag after --zone 1 is not taken.
  EXPECT_FALSE(Restart::requested(4, fileNamedLikeTheFlag));
}

// The zone ran once, in the program that is ending.
TEST(Restart, TheNewProgramDoesNotRunTheZoneAgain) {
  // --zone, its number and the file after it are all left out.
  EXPECT_EQ(Restart::argumentsFor({QStringLiteral("/opt/tessaly"), QStringLiteral("-x"),
                                   QStringLiteral("--zone"), QStringLiteral("1"),
                                   QStringLiteral("/files/a.txt")}),
            (QStringList{QStringLiteral("--after-restart"), QStringLiteral("-x")}));
}

TEST(Restart, ReleasedLockAndSocketGoToTheNextProgram) {
  ensureApplication();
  TempDir folder;
  SingleInstance old(folder.path());
  ASSERT_EQ(old.claim(), Outcome::First);
  ASSERT_TRUE(old.listen());
  // release frees both the lock and the socket while the object still exists.
  old.release();

  SingleInstance next(folder.path());
  EXPECT_EQ(next.claim(), Outcome::First) << "the old program still runs, but let go";
  int calls = 0;
  EXPECT_TRUE(next.listen([&calls](const QByteArray&) { ++calls; }));
  // A start beside the new holder reaches it, and its handler runs exactly once.
  EXPECT_EQ(claimBeside(folder.path()), Outcome::OtherRunning);
  EXPECT_TRUE(QTest::qWaitFor([&calls] { return calls == 1; }, 2000));
}

TEST(Restart, TheNewProgramWaitsForTheLockOfTheOneThatIsEnding) {
  // A lock held by a live process that answers no one: a program that is
  // ending. A restarted one waits for it from the start.
  ensureApplication();
  TempDir folder;
  QProcess ending;
  ending.start(QStringLiteral("sleep"), {QStringLiteral("1.5")});
  ASSERT_TRUE(ending.waitForStarted());
  // The lock file holds the pid, a program name and the host, one per line, so the live sleep
  // process looks like a holder that never answers.
  folder.write(QStringLiteral("Vantor_Mutex.lock"),
               QByteArray::number(ending.processId()) + "\nsleep\n" +
                   QSysInfo::machineHostName().toUtf8() + "\n");

  QElapsedTimer clock;
  clock.start();
  SingleInstance restarted(folder.path());
  // The claim returns as soon as the sleep ends after 1.5 s, before the wait limit runs out.
  EXPECT_EQ(restarted.claim(Restart::kWaitForLockMs), Outcome::First);
  EXPECT_LT(clock.elapsed(), Restart::kWaitForLockMs) << "it took the lock once it was free";
  ending.waitForFinished();
}

} // namespace
