#include "DropDispatcher.h"
#include "NamingFixture.h"
#include "TestMimeTypes.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

class DropDispatcherTest : public NamingFixture {
protected:
  DropDispatcher dispatcher{context};

  DropDispatcherTest() {
    settings.HdrList = {u"（なし）"_s, u"「秘」"_s, u"「社外秘」"_s};
    settings.SlotList = settings.HdrList;
    settings.HDCmbBx = {1, 1, 2, 2, 0, 0}; // zones 5 and 6 remove headers
  }

  QStringList paths(const QStringList& names) const {
    QStringList out;
    for (const QString& name : names)
      out << at(name);
    return out;
  }
};

TEST_F(DropDispatcherTest, HoverKeepsTheZoneUntilTheBackgroundIsCrossed) {
  EXPECT_EQ(dispatcher.bxNo(), 0);
  dispatcher.zoneEntered(3);
  EXPECT_EQ(dispatcher.bxNo(), 3);
  dispatcher.zoneLeft();
  EXPECT_EQ(dispatcher.bxNo(), 3);
  dispatcher.zoneEntered(9);
  EXPECT_EQ(dispatcher.bxNo(), 9);
  dispatcher.backgroundEntered();
  EXPECT_EQ(dispatcher.bxNo(), 0);
  dispatcher.zoneEntered(4);
  dispatcher.zoneLeft();
  dispatcher.backgroundLeft();
  EXPECT_EQ(dispatcher.bxNo(), 0);
  dispatcher.zoneEntered(2);
  dispatcher.panelCreated();
  EXPECT_EQ(dispatcher.bxNo(), 0);
}

TEST_F(DropDispatcherTest, DropWithoutZoneChangesNothing) {
  create({{u"a.txt"_s, "a"}});
  property.windowOpen = true;
  dispatcher.zoneEntered(3);
  dispatcher.zoneLeft();
  dispatcher.backgroundLeft(); // the cursor left the panel across the background
  dispatcher.drop(paths({u"a.txt"_s}));
  EXPECT_EQ(snapshot(), (Files{{u"a.txt"_s, "a"}}));
  EXPECT_TRUE(user.messages.isEmpty());
  EXPECT_TRUE(property.checks.isEmpty());
  EXPECT_TRUE(property.windowOpen);
}

TEST_F(DropDispatcherTest, FiveFilesOnAHeaderZoneAreRenamedInOrderAndTheWindowCloses) {
  const QStringList names{u"1.txt"_s, u"2.txt"_s, u"3.txt"_s, u"4.txt"_s, u"5.txt"_s};
  Files before, after;
  for (const QString& name : names) {
    before.insert(name, name.toUtf8());
    after.insert(u"「秘」_"_s + name, name.toUtf8());
  }
  create(before);
  property.windowOpen = true;
  Files atClose;
  property.onClose = [&] { atClose = snapshot(); };

  dispatcher.zoneEntered(2);
  dispatcher.drop(paths(names));

  EXPECT_EQ(snapshot(), after);
  EXPECT_FALSE(property.windowOpen);
  // Closed right after the first path, before the second was touched.
  EXPECT_TRUE(atClose.contains(u"「秘」_1.txt"_s));
  EXPECT_TRUE(atClose.contains(u"2.txt"_s));
  EXPECT_TRUE(user.messages.isEmpty());
}

TEST_F(DropDispatcherTest, HeaderRemovalWithReportKeepsThePropertyWindow) {
  create({{u"「秘」_a.txt"_s, "a"}, {u"「社外秘」_b.txt"_s, "b"}});
  settings.HPrpty_Flg = true;
  dispatcher.zoneEntered(5);
  dispatcher.drop(paths({u"「秘」_a.txt"_s, u"「社外秘」_b.txt"_s}));

  EXPECT_EQ(snapshot(), (Files{{u"a.txt"_s, "a"}, {u"b.txt"_s, "b"}}));
  const QList<RecordingPropertyCheckPort::Check> expected{{5, at(u"a.txt"_s)}, {5, at(u"b.txt"_s)}};
  EXPECT_EQ(property.checks, expected);
  EXPECT_TRUE(property.windowOpen);
  EXPECT_EQ(property.closes, 0);
}

TEST_F(DropDispatcherTest, OnceClosingTheWindowStaysOnForTheRestOfTheDrop) {
  create({{u"a.txt"_s, "a"}, {u"b.pdf"_s, "b"}});
  property.windowOpen = true;
  // A hover that arrives while the drop runs moves the zone to 8 for the
  // second path; the earlier rename still has the window closed after it.
  property.onClose = [&] { dispatcher.zoneEntered(8); };
  dispatcher.zoneEntered(1);
  dispatcher.drop(paths({u"a.txt"_s, u"b.pdf"_s}));

  const QList<RecordingPropertyCheckPort::Check> expected{{8, at(u"b.pdf"_s)}};
  EXPECT_EQ(property.checks, expected);
  EXPECT_EQ(property.closes, 2);
  EXPECT_FALSE(property.windowOpen);
}

TEST_F(DropDispatcherTest, PropertyZoneSkipsFoldersAndLeavesTheWindowAsItIs) {
  create({{u"folder/"_s, {}}, {u"a.pdf"_s, "a"}});
  dispatcher.zoneEntered(8);

  dispatcher.drop(paths({u"folder"_s}));
  EXPECT_TRUE(property.checks.isEmpty());
  EXPECT_FALSE(property.windowOpen);

  dispatcher.drop(paths({u"a.pdf"_s, u"folder"_s}));
  const QList<RecordingPropertyCheckPort::Check> expected{{8, at(u"a.pdf"_s)}};
  EXPECT_EQ(property.checks, expected);
  EXPECT_TRUE(property.windowOpen);
  EXPECT_TRUE(user.messages.isEmpty());
}

TEST_F(DropDispatcherTest, CloseRuleOfEveryZone) {
  struct Case {
    const char* name;
    int zone;
    int slot; // header index of the zone, zones 1 to 6
    bool hPrpty;
    bool fPrpty;
    bool staysOpen;
  };
  const Case cases[] = {
      {"real header", 1, 1, true, false, false},
      {"placeholder without report", 1, 0, false, false, false},
      {"placeholder with report", 6, 0, true, false, true},
      {"footer deletion without report", 7, -1, false, false, false},
      {"footer deletion with report", 7, -1, false, true, true},
      {"property zone", 8, -1, false, false, true},
      {"footer addition", 9, -1, true, true, false},
      {"no zone", 0, -1, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.zone >= 1 && c.zone <= 6)
      settings.HDCmbBx[size_t(c.zone - 1)] = c.slot;
    settings.HPrpty_Flg = c.hPrpty;
    settings.FPrpty_Flg = c.fPrpty;
    property.windowOpen = true;
    dispatcher.backgroundEntered();
    dispatcher.zoneEntered(c.zone);
    dispatcher.drop(paths({u"missing.txt"_s}));
    EXPECT_EQ(property.windowOpen, c.staysOpen);
  }
}

TEST_F(DropDispatcherTest, AFailingPathNeverStopsTheNextOne) {
  create({{u"b.txt"_s, "b"}, {u"c.pdf"_s, "c"}});
  dispatcher.zoneEntered(1);
  dispatcher.drop(paths({u"missing.txt"_s, u"b.txt"_s}));
  EXPECT_EQ(user.messages, QStringList{u"ヘッダー付けができませんでした[2]"_s});
  EXPECT_TRUE(snapshot().contains(u"「秘」_b.txt"_s));

  property.onCheck = [](const QString& file) {
    if (file.endsWith(u"missing.pdf"))
      throw std::runtime_error("reader failed");
  };
  dispatcher.zoneEntered(8);
  dispatcher.drop(paths({u"missing.pdf"_s, u"c.pdf"_s}));
  EXPECT_EQ(user.errors, QStringList{u"reader failed"_s});
  ASSERT_EQ(property.checks.size(), 2);
  EXPECT_EQ(property.checks.last().fileName, at(u"c.pdf"_s));
}

TEST_F(DropDispatcherTest, FooterZonesRunOnEveryPathWithTheirSettings) {
  registerTestMimeTypes();
  context.clock = fixedClock(QDateTime(QDate(2023, 12, 15), QTime(14, 5, 9)));
  DropDispatcher footers{context};
  create({{u"a_231201.docx"_s, "a"}, {u"b_231201.docx"_s, "b"}});
  settings.FTCmbBx1 = 6; // seven characters
  settings.FPrpty_Flg = true;
  property.windowOpen = true;
  footers.zoneEntered(7);
  footers.drop(paths({u"a_231201.docx"_s, u"b_231201.docx"_s}));
  EXPECT_EQ(snapshot(), (Files{{u"a.docx"_s, "a"}, {u"b.docx"_s, "b"}}));
  const QList<RecordingPropertyCheckPort::Check> expected{{7, at(u"a.docx"_s)},
                                                          {7, at(u"b.docx"_s)}};
  EXPECT_EQ(property.checks, expected);
  EXPECT_TRUE(property.windowOpen);

  settings.FTCmbBx2 = u"_yymmdd"_s;
  footers.zoneEntered(9);
  footers.drop(paths({u"a.docx"_s, u"b.docx"_s}));
  EXPECT_EQ(snapshot(), (Files{{u"a_231215.docx"_s, "a"}, {u"b_231215.docx"_s, "b"}}));
  EXPECT_FALSE(property.windowOpen);
  EXPECT_EQ(property.checks.size(), 2);
  EXPECT_TRUE(user.messages.isEmpty());
}

TEST_F(DropDispatcherTest, ZoneHasChoiceOnlyWithAUsableSetting) {
  settings.SlotList = {u"（なし）"_s, u"「秘」"_s, u"  "_s};
  struct Case {
    const char* name;
    int zone;
    int index; // HDCmbBx of the zone, or FTCmbBx1 for zone 7
    bool usable;
  };
  const Case cases[] = {
      {"header", 2, 1, true},
      {"placeholder", 2, 0, true},
      {"no header chosen", 2, -1, false},
      {"index past the list", 2, 3, false},
      {"blank entry", 2, 2, false},
      {"one character", 7, 0, true},
      {"twelve characters", 7, 11, true},
      {"no count chosen", 7, -1, false},
      {"count past twelve", 7, 12, false},
      {"property zone", 8, -1, true},
      {"footer addition", 9, -1, true},
      {"zone 0", 0, 0, false},
      {"zone 10", 10, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.zone == 7)
      settings.FTCmbBx1 = c.index;
    else if (c.zone >= 1 && c.zone <= 6)
      settings.HDCmbBx[size_t(c.zone - 1)] = c.index;
    EXPECT_EQ(DropDispatcher::zoneHasChoice(settings, c.zone), c.usable);
  }
}

} // namespace
