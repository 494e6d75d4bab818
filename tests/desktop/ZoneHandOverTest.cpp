/*
 * Checks that ZoneHandOver, given a zone number and raw path bytes, acts as a drop on that zone
 * through the real DropDispatcher and down to the files in a temporary folder. The fixture joins
 * recording user and property ports to the dispatcher, wraps the dispatcher in a
 * DispatcherDropPort that counts finished drops, and builds the hand-over on the settings, the
 * user and that port. The members are declared in the order they are built, so each one is
 * constructed after the ones it refers to. The tests cover renaming, refusal of a disabled zone,
 * names that are not UTF-8, a hand-over that arrives during a running drop, and a drag that keeps
 * its zone.
 */
#include "ZoneHandOver.h"
#include "DispatcherDropPort.h"
#include "DropDispatcher.h"
#include "RecordingPropertyCheckPort.h"
#include "RecordingUserPort.h"
#include "TDropSettings.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The program's drop path, from the dispatcher down to the files on disk.
class ZoneHandOverTest : public testing::Test {
protected:
  TempDir files;
  TDropSettings settings;
  RecordingUserPort user;
  RecordingPropertyCheckPort property;
  // The NamingContext refers to settings, user and property, so those members must be declared
  // above this one.
  DropDispatcher dispatcher{NamingContext{settings, user, property}};
  int finished = 0;
  // Each drop the port reports as ended bumps finished; the tests expect 1 after a drop that ran
  // and 0 when the zone is refused.
  DispatcherDropPort port{dispatcher, [this] { ++finished; }};
  ZoneHandOver handOver{settings, user, port};

  ZoneHandOverTest() {
    // Index 1 of the list is 「秘」, and every HDCmbBx entry selects index 1, so a renamed file is
    // expected to gain the prefix "「秘」_".
    settings.HdrList = {QStringLiteral("（なし）"), QStringLiteral("「秘」")};
    settings.SlotList = settings.HdrList;
    settings.HDCmbBx = {1, 1, 1, 1, 1, 1};
    // Only indices 0 and 7 are set; in the tests below zones 1 and 8 run, and zone 2 is refused as
    // not enabled.
    settings.FldChkBx[0] = true;
    settings.FldChkBx[7] = true;
  }

  // The hand-over takes raw bytes, so paths inside the temporary folder are passed as their UTF-8
  // encoding.
  QByteArray path(const QString& name) const { return files.file(name).toUtf8(); }
};

TEST_F(ZoneHandOverTest, TheZoneRunsOnThePathsAsIfDroppedOnIt) {
  files.write(QStringLiteral("a.txt"));
  files.write(QStringLiteral("-b c.txt"));
  // A name that starts with a dash and holds a space is still treated as a path, not as an option
  // or as two arguments.
  handOver.run(1, {path(QStringLiteral("a.txt")), path(QStringLiteral("-b c.txt"))});
  EXPECT_EQ(files.entries(),
            (QStringList{QStringLiteral("「秘」_-b c.txt"), QStringLiteral("「秘」_a.txt")}));
  EXPECT_TRUE(user.errors.isEmpty()) << user.errors.join(u'\n').toStdString();
  EXPECT_EQ(finished, 1) << "the progress feedback is told the drop ended";

  // Zone 8 only reads: it records one property check with the zone and the full path, and renames
  // nothing.
  handOver.run(8, {path(QStringLiteral("「秘」_a.txt"))});
  EXPECT_EQ(property.checks, (QList<RecordingPropertyCheckPort::Check>{
                                 {8, files.file(QStringLiteral("「秘」_a.txt"))}}));
}

TEST_F(ZoneHandOverTest, AZoneThePanelDoesNotShowIsRefusedInTheInterfaceLanguage) {
  files.write(QStringLiteral("a.txt"));
  // The check is run once per interface language (0 Japanese, 1 English), and errors are cleared
  // between rounds, so each round must produce exactly one message.
  for (int lang : {0, 1}) {
    settings.LangNum = lang;
    user.errors.clear();
    handOver.run(2, {path(QStringLiteral("a.txt"))});
    ASSERT_EQ(user.errors.size(), 1);
    EXPECT_TRUE(user.errors.first().contains(QLatin1Char('2')));
    EXPECT_TRUE(user.errors.first().contains(lang == 0 ? QStringLiteral("有効になっていません")
                                                       : QStringLiteral("not enabled")));
  }
  // After the refusal nothing is renamed, and no drop reaches the port, so finished stays 0.
  EXPECT_EQ(files.entries(), QStringList{QStringLiteral("a.txt")});
  EXPECT_EQ(finished, 0);
}

// Such a name has no faithful text form: it would be taken for another file.
TEST_F(ZoneHandOverTest, ANameThatIsNoUtf8IsRefusedAndTheOthersRun) {
  // Byte 0xFF is never valid UTF-8, so the file is made with a raw open(); a QString cannot hold
  // this name.
  const QByteArray odd = files.path().toUtf8() + "/odd\xff.txt";
  const int fd = ::open(odd.constData(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  ::close(fd);
  // A decoy file carrying the name a lossy decoding would give; it must survive untouched, which
  // shows the odd name was never read that way.
  files.write(QStringLiteral("odd\uFFFD.txt")); // what a lossy reading would name
  files.write(QStringLiteral("a.txt"));

  handOver.run(1, {odd, path(QStringLiteral("a.txt"))});
  ASSERT_EQ(user.errors.size(), 1);
  EXPECT_TRUE(user.errors.first().contains(QStringLiteral("UTF-8")));
  // The refused name is shown with its bad byte percent-escaped, here as %FF.
  EXPECT_TRUE(user.errors.first().endsWith(QStringLiteral("/odd%FF.txt")))
      << "named by its bytes: " << user.errors.first().toStdString();
  EXPECT_TRUE(::access(odd.constData(), F_OK) == 0) << "left as it was";
  EXPECT_TRUE(files.exists(QStringLiteral("odd\uFFFD.txt")));
  EXPECT_TRUE(files.exists(QStringLiteral("「秘」_a.txt")));
}

// One drop runs at a time: a hand-over that arrives while a report runs
// (its window lets events in) waits for it, then meets its own zone, and
// the zone under a drag is the same afterwards.
TEST_F(ZoneHandOverTest, AHandOverDuringADropRunsAfterItOnItsOwnZone) {
  files.write(QStringLiteral("a.txt"));
  files.write(QStringLiteral("b.txt"));
  files.write(QStringLiteral("c.txt"));
  // The drag is put over zone 8 before the drop, so the drop that follows runs as a zone 8
  // property report.
  port.zoneEntered(8);
  QStringList seenDuringReport;
  // The hook runs inside the property check of a.txt and stands in for an event delivered while
  // the report's window is open; the entries are taken right after the hand-over call.
  property.onCheck = [&](const QString& name) {
    if (name.endsWith(QLatin1String("a.txt"))) {
      handOver.run(1, {path(QStringLiteral("b.txt"))});
      seenDuringReport = files.entries();
    }
  };
  port.drop({files.file(QStringLiteral("a.txt")), files.file(QStringLiteral("c.txt"))});

  EXPECT_EQ(seenDuringReport, (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt"),
                                           QStringLiteral("c.txt")}))
      << "the hand-over waits for the running drop";
  // Both files of the drop are still checked as zone 8, so the nested hand-over on zone 1 did not
  // change the zone of the running drop.
  EXPECT_EQ(property.checks,
            (QList<RecordingPropertyCheckPort::Check>{{8, files.file(QStringLiteral("a.txt"))},
                                                      {8, files.file(QStringLiteral("c.txt"))}}));
  // b.txt gets its prefix only once the drop over zone 8 has ended.
  EXPECT_EQ(files.entries(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("c.txt"),
                                          QStringLiteral("「秘」_b.txt")}));
  EXPECT_EQ(dispatcher.bxNo(), 8) << "the drag is still over zone 8";
  EXPECT_EQ(finished, 1);
}

// A drag over the panel goes on meeting the zone it is over.
TEST_F(ZoneHandOverTest, ADragOverThePanelKeepsItsZone) {
  // A hand-over on zone 1 while a drag is over zone 8: the rename runs, the dispatcher still
  // reports zone 8, and no property check takes place.
  files.write(QStringLiteral("a.txt"));
  port.zoneEntered(8);
  handOver.run(1, {path(QStringLiteral("a.txt"))});
  EXPECT_EQ(dispatcher.bxNo(), 8);
  EXPECT_TRUE(property.checks.isEmpty());
}

} // namespace
