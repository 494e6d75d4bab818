#include "ProcessWait.h"
#include "RecordingUserPort.h"

#include <gtest/gtest.h>

TEST(ProcessWaitTest, LetsEventsRunUntilMoreThanTheTimeHasPassed) {
  RecordingUserPort user;
  qint64 now = 1000;
  // Every look at the clock finds it 10 ms later.
  ProcessWait(user, 50, [&] { return now += 10; });

  // Started at 1010; the clock read 1070 (> 1060) after the sixth round.
  EXPECT_EQ(user.pumps, 6);
  EXPECT_EQ(now, 1070);
}

TEST(ProcessWaitTest, ZeroWaitStillLetsPendingEventsRunOnce) {
  RecordingUserPort user;
  qint64 now = 0;
  ProcessWait(user, 0, [&] { return now += 1; });
  EXPECT_EQ(user.pumps, 1);
}
