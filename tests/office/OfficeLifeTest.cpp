#include "OfficeProcesses.h"
#include "OfficeTestSupport.h"
#include "QtPrinters.h"
#include "RecordingUserPort.h"
#include "ReportFailure.h"
#include "ReportValues.h"
#include "TDropSettings.h"
#include "TempDir.h"
#include "UnoOfficeBridge.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <signal.h>

// An office must never outlive its use: not a hung one, not one whose owner
// ended without a word.
namespace {

qint64 self() {
  return QCoreApplication::applicationPid();
}

// Offices of ours that were not there before.
QList<qint64> newOffices(const QList<qint64>& before) {
  QList<qint64> added;
  for (qint64 pid : officesOf(self()))
    if (!before.contains(pid))
      added << pid;
  return added;
}

TEST(OfficeLifeTest, HungOfficeIsEndedAfterTheLoadLimitAndReplaced) {
  useTestCache();
  TempDir dir;
  const QString file =
      copyOf(QStringLiteral("office/properties.odt"), dir.file(QStringLiteral("plan.odt")));
  const QList<qint64> before = officesOf(self());
  TDropSettings settings;
  settings.LangNum = 1;
  RecordingUserPort user;
  // Long enough for a first load on a busy machine; a stopped office takes all of it.
  OfficeLimits limits;
  limits.load = std::chrono::seconds(10);
  ReportValues values;
  {
    UnoOfficeBridge bridge(settings, user, limits);
    bridge.ReadWriterProperties(file, values);
    const QList<qint64> first = newOffices(before);
    ASSERT_EQ(first.size(), 1);

    ::kill(pid_t(first.front()), SIGSTOP);
    try {
      bridge.ReadWriterProperties(file, values);
      ADD_FAILURE() << "a stopped office read the document";
    } catch (const ReportFailure& failure) {
      EXPECT_EQ(failure.text(), QStringLiteral("Could not read the properties\n") + file +
                                    QStringLiteral("\nThe office did not finish reading it "
                                                   "within 10 seconds"));
    }
    EXPECT_TRUE(newOffices(before).isEmpty());

    values = {};
    bridge.ReadWriterProperties(file, values);
    EXPECT_EQ(values.TitleStr, QStringLiteral("「秘」企画書"));
    const QList<qint64> second = newOffices(before);
    ASSERT_EQ(second.size(), 1);
    EXPECT_NE(second.front(), first.front());
  }
  // The bridge ended its office when it went.
  EXPECT_TRUE(newOffices(before).isEmpty());
}

TEST(OfficeLifeTest, OfficeEndsWhenItsOwnerIsKilled) {
  useTestCache();
  TempDir dir;
  const QString file =
      copyOf(QStringLiteral("office/properties.odt"), dir.file(QStringLiteral("plan.odt")));
  QProcess owner;
  owner.start(QStringLiteral(TESSALY_OFFICE_OWNER), {file});
  ASSERT_TRUE(owner.waitForReadyRead(60000)) << owner.readAllStandardError().toStdString();
  EXPECT_EQ(owner.readLine().trimmed(), QByteArray("read 「秘」企画書"));
  ASSERT_EQ(officesOf(owner.processId()).size(), 1);

  const qint64 ownerPid = owner.processId();
  owner.kill();
  owner.waitForFinished();

  EXPECT_TRUE(officesLeftBy(ownerPid).isEmpty());
}

} // namespace
