#include "CopyLimit.h"
#include "RecordingUserPort.h"
#include "TDropSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(CopyLimit, ParsesWholeNumbersOfAtLeastOne) {
  EXPECT_EQ(CopyLimit::parse(QStringLiteral("1")), 1);
  EXPECT_EQ(CopyLimit::parse(QStringLiteral(" 1000 ")), 1000);
  EXPECT_EQ(CopyLimit::parse(QStringLiteral("214748364")), 214748364);
  for (const char* bad : {"", "abc", "10x", "1.5", "0", "-3", "214748365", "99999999999"})
    EXPECT_FALSE(CopyLimit::parse(QString::fromUtf8(bad)).has_value()) << bad;
}

TEST(CopyLimit, ApplyStoresAValueOrRejectsWithAMessage) {
  TDropSettings settings;
  RecordingUserPort user;
  settings.S_Mag = 5;
  settings.LangNum = 1;

  EXPECT_FALSE(CopyLimit::apply(settings, user, QStringLiteral("ten")));
  EXPECT_EQ(settings.S_Mag, 5);
  EXPECT_FALSE(settings.ModeChgFlg);
  ASSERT_EQ(user.errors.size(), 1);
  EXPECT_EQ(user.errors.at(0),
            QStringLiteral("Please enter a whole number of 1 or more as the limit."));

  EXPECT_TRUE(CopyLimit::apply(settings, user, QStringLiteral("300")));
  EXPECT_EQ(settings.S_Mag, 300);
  EXPECT_EQ(settings.copyLimit(), 3000);
  EXPECT_TRUE(settings.ModeChgFlg);
  EXPECT_EQ(user.errors.size(), 1);
}

} // namespace
