#include "ConsolePropertyCheck.h"
#include "RecordingUserPort.h"
#include "ReportTestSupport.h"
#include "TDropSettings.h"
#include "TempDir.h"

#include <QTextStream>

namespace {

TEST(ConsolePropertyCheckTest, ReportGoesToTheStreamAndFailuresToTheUser) {
  TempDir dir;
  TDropSettings settings;
  RecordingUserPort user;
  FakeReaders fake;
  QString out;
  QTextStream stream(&out);
  ConsolePropertyCheck check(settings, user, stream, fake.readers());

  check.filePropertyCheck(8, dir.write(QStringLiteral("a.txt")));
  check.filePropertyCheck(8, dir.file(QStringLiteral("gone.txt")));

  const QStringList lines = out.split(u'\n');
  EXPECT_EQ(lines[1], QStringLiteral("ファイル名：a.txt"));
  EXPECT_EQ(lines.count(QStringLiteral("【ファイル】")), 2);
  EXPECT_EQ(lines.count(QStringLiteral("ファイル名：gone.txt")), 1);
  EXPECT_EQ(user.errors.size(), 1);
  EXPECT_EQ(check.report().CheckCount, 2);
  EXPECT_FALSE(check.propertyWindowExists());
}

} // namespace
