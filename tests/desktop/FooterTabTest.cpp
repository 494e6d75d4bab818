/*
 * Checks the footer tab of the settings through TabBench by typing into its combo boxes with QTest
 * key and mouse clicks. Each test then reads back the settings, the lists, the user's messages and
 * whether the drop panel is still open. The helpers replace a box's text as a user would, press
 * Enter, double-click and list a box's items. Each test builds a fresh bench from
 * TabBench::defaults, sometimes with changed fields, so no state carries over from one bench to
 * the next.
 */
#include "CalendarPanel.h"
#include "ListCombo.h"
#include "QtPrinters.h"
#include "TabBench.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Replaces the box's text as a user would.
void type(QComboBox* combo, const QString& text) {
  // Selecting everything first makes the typed keys replace the text, not add to it. An empty text
  // needs Delete, because an empty keyClicks sends no keys.
  combo->lineEdit()->selectAll();
  if (text.isEmpty())
    QTest::keyClick(combo->lineEdit(), Qt::Key_Delete);
  else
    QTest::keyClicks(combo->lineEdit(), text);
}

void enter(QComboBox* combo) {
  // Return goes to the combo itself, where the tab handles Enter.
  QTest::keyClick(combo, Qt::Key_Return);
}

void doubleClick(QComboBox* combo) {
  QTest::mouseDClick(combo->lineEdit(), Qt::LeftButton);
}

QStringList items(const QComboBox* combo) {
  QStringList texts;
  for (int i = 0; i < combo->count(); ++i)
    texts << combo->itemText(i);
  return texts;
}

QStringList numbered(int count) {
  QStringList list;
  for (int i = 1; i <= count; ++i)
    list << QStringLiteral("_f%1").arg(i);
  return list;
}

TEST(FooterTabTest, TheDeletionStringIsCutAtTwelveCharactersWithAMessage) {
  for (int langNum : {0, 1}) {
    TDropSettings start = TabBench::defaults();
    start.LangNum = langNum;
    TabBench bench(start);
    type(bench.footer->SpFtCmbBx1, QStringLiteral("abcdefghijkl"));
    EXPECT_TRUE(bench.user.messages.isEmpty());
    // A thirteenth character is refused with one message, and the box and the setting both keep
    // the first twelve.
    QTest::keyClicks(bench.footer->SpFtCmbBx1->lineEdit(), QStringLiteral("m"));
    EXPECT_EQ(bench.user.messages,
              QStringList{langNum == 0 ? QStringLiteral("削除文字は12文字以内です")
                                       : QStringLiteral("The number of characters to be deleted is "
                                                        "within 12 characters.")});
    EXPECT_EQ(bench.footer->SpFtCmbBx1->currentText(), QStringLiteral("abcdefghijkl"));
    EXPECT_EQ(bench.settings.SpFtStr, QStringLiteral("abcdefghijkl"));
  }
}

TEST(FooterTabTest, TheSpecialStringItemSetsTheCountAndClosesThePanel) {
  TabBench bench;
  type(bench.footer->SpFtCmbBx1, QStringLiteral("_abcd"));
  bench.footer->deletionClasses->button(1)->click();
  // A deletion class other than the special string clears the count box to index -1.
  EXPECT_EQ(bench.footer->FtCmbBx1->currentIndex(), -1); // other classes leave the count
  ASSERT_NE(bench.openPanel(), nullptr);

  // "_abcd" has 5 characters, so the count box shows "5" at index 5 - 1 = 4. The item also closes
  // the panel and marks a mode change.
  bench.footer->specialStringItem()->click();
  EXPECT_EQ(bench.settings.FStr_Num, 3);
  EXPECT_EQ(bench.footer->FtCmbBx1->currentText(), QStringLiteral("5"));
  EXPECT_EQ(bench.settings.FTCmbBx1, 4);
  EXPECT_FALSE(bench.panels.exists());
  EXPECT_TRUE(bench.settings.ModeChgFlg);

  // An empty string leaves no count.
  type(bench.footer->SpFtCmbBx1, QString());
  // With an empty string there is no length, so the count index becomes -1.
  bench.footer->ApplySpFtLength();
  EXPECT_EQ(bench.settings.FTCmbBx1, -1);
}

TEST(FooterTabTest, EnterInTheDeletionBoxListsTheStringAndRebuildsTheItem) {
  for (int langNum : {0, 1}) {
    TDropSettings start = TabBench::defaults();
    start.LangNum = langNum;
    start.FStr_Num = 3;
    TabBench bench(start);
    type(bench.footer->SpFtCmbBx1, QStringLiteral("_old"));
    enter(bench.footer->SpFtCmbBx1);
    // Enter moves "_old" to the front without duplicating it. The item caption is rebuilt with its
    // length, and the count index becomes 4 - 1 = 3.
    EXPECT_EQ(bench.settings.FtrList,
              (QStringList{QStringLiteral("_old"), QStringLiteral("_kelpa_保護解除")}));
    EXPECT_EQ(items(bench.footer->SpFtCmbBx1), bench.settings.FtrList);
    EXPECT_EQ(bench.footer->specialStringItem()->text(),
              langNum == 0 ? QStringLiteral("_old(4文字)") : QStringLiteral("_old(4Char)"));
    EXPECT_EQ(bench.settings.FTCmbBx1, 3);
    EXPECT_FALSE(bench.settings.ModeChgFlg);
  }
}

TEST(FooterTabTest, EnterOrDoubleClickOnAnEmptyBoxRemovesTheRememberedEntry) {
  TDropSettings start = TabBench::defaults();
  // FTR_StrNum and FTRBk_StrNum remember which entry was last picked, and Enter on an empty box
  // removes that entry.
  start.FTR_StrNum = 1;
  start.FTRBk_StrNum = 10;
  TabBench bench(start);
  type(bench.footer->SpFtCmbBx1, QString());
  enter(bench.footer->SpFtCmbBx1);
  EXPECT_EQ(bench.settings.FtrList, QStringList{QStringLiteral("_kelpa_保護解除")});
  EXPECT_EQ(bench.settings.FTR_StrNum, 1);
  EXPECT_EQ(bench.footer->SpFtCmbBx1->currentText(), QString());
  // The remembered place is past the end now: nothing happens.
  enter(bench.footer->SpFtCmbBx1);
  EXPECT_EQ(bench.settings.FtrList.size(), 1);

  type(bench.footer->FtCmbBx2, QString());
  doubleClick(bench.footer->FtCmbBx2);
  // The remembered entry 10 ("_bak") is removed from the sixteen built-in footers, leaving 15.
  EXPECT_EQ(bench.settings.FtrBkList.size(), 15);
  EXPECT_FALSE(bench.settings.FtrBkList.contains(QStringLiteral("_bak")));
  EXPECT_EQ(bench.footer->FtCmbBx2->currentText(), QString());
}

TEST(FooterTabTest, ANewFooterGoesToTheTopOnceAndTheListKeepsTwentyEntries) {
  TabBench bench;
  QStringList expected = ListFiles::builtInFooters();
  type(bench.footer->FtCmbBx2, QStringLiteral("(yymm)")); // the sixth entry
  enter(bench.footer->FtCmbBx2);
  // A footer already in the list moves from index 5 to the top, and the list does not grow.
  expected.move(5, 0);
  EXPECT_EQ(bench.settings.FtrBkList, expected);

  TDropSettings full = TabBench::defaults();
  full.FtrBkList = numbered(20);
  TabBench bench20(full);
  type(bench20.footer->FtCmbBx2, QStringLiteral("_new"));
  enter(bench20.footer->FtCmbBx2);
  // A full list of twenty takes the new footer at the top and drops its last entry, so it stays at
  // twenty.
  EXPECT_EQ(bench20.settings.FtrBkList, QStringList{QStringLiteral("_new")} + numbered(19));
  EXPECT_EQ(items(bench20.footer->FtCmbBx2), bench20.settings.FtrBkList);
  EXPECT_EQ(bench20.footer->FtCmbBx2->currentText(), QStringLiteral("_new"));
}

TEST(FooterTabTest, CharactersNotAllowedInNamesAreRemovedBeforeTheFooterIsListed) {
  for (int langNum : {0, 1}) {
    TDropSettings start = TabBench::defaults();
    start.LangNum = langNum;
    TabBench bench(start);
    type(bench.footer->FtCmbBx2, QStringLiteral("a/b|c"));
    // Typing stores the raw text at once. Only Enter cleans it.
    EXPECT_EQ(bench.settings.FTCmbBx2, QStringLiteral("a/b|c"));
    enter(bench.footer->FtCmbBx2);
    const QString first = langNum == 0 ? QStringLiteral("ファイルに使えない文字がありました")
                                       : QStringLiteral("There were characters that cannot be "
                                                        "used in the file.");
    EXPECT_EQ(bench.user.messages, QStringList{first + QStringLiteral("\n\\ / ? : * \" > < |")});
    EXPECT_EQ(bench.footer->FtCmbBx2->currentText(), QStringLiteral("abc"));
    EXPECT_EQ(bench.settings.FTCmbBx2, QStringLiteral("abc"));
    // The Enter that removed characters does not list the footer; the next Enter lists the cleaned
    // text.
    EXPECT_EQ(bench.settings.FtrBkList, ListFiles::builtInFooters());
    enter(bench.footer->FtCmbBx2);
    EXPECT_EQ(bench.settings.FtrBkList.first(), QStringLiteral("abc"));
  }
}

TEST(FooterTabTest, ALongFooterIsUsedButOnlyADoubleClickListsIt) {
  TabBench bench;
  const QString longFooter = QStringLiteral("_1234567890ab");
  type(bench.footer->FtCmbBx2, longFooter);
  // A 13-character footer is stored as the setting, but Enter leaves the list alone. Only a
  // double-click adds it, taking sixteen entries to seventeen.
  enter(bench.footer->FtCmbBx2);
  EXPECT_EQ(bench.settings.FTCmbBx2, longFooter);
  EXPECT_EQ(bench.settings.FtrBkList, ListFiles::builtInFooters());
  doubleClick(bench.footer->FtCmbBx2);
  EXPECT_EQ(bench.settings.FtrBkList.first(), longFooter);
  EXPECT_EQ(bench.settings.FtrBkList.size(), 17);
}

TEST(FooterTabTest, PickingAnEntryRemembersItsPlace) {
  TabBench bench;
  ASSERT_NE(bench.openPanel(), nullptr);
  // A pick stores both the text and its index, and closes the panel.
  TabBench::pick(bench.footer->FtCmbBx2, 10);
  EXPECT_EQ(bench.settings.FTRBk_StrNum, 10);
  EXPECT_EQ(bench.settings.FTCmbBx2, QStringLiteral("_bak"));
  EXPECT_FALSE(bench.panels.exists());

  bench.footer->specialStringItem()->click();
  // Picking index 1 gives "_old", which has 4 characters, so the count index becomes 3.
  TabBench::pick(bench.footer->SpFtCmbBx1, 1);
  EXPECT_EQ(bench.settings.FTR_StrNum, 1);
  EXPECT_EQ(bench.settings.SpFtStr, QStringLiteral("_old"));
  EXPECT_EQ(bench.footer->specialStringItem()->text(), QStringLiteral("_old(4文字)"));
  EXPECT_EQ(bench.settings.FTCmbBx1, 3);

  // Typing does not move the remembered place.
  type(bench.footer->SpFtCmbBx1, QStringLiteral("x"));
  EXPECT_EQ(bench.settings.FTR_StrNum, 1);
}

// Only a pick from the drop-down list counts as one: not an entry typed
// out and left, and not a step through the entries with the arrow keys.
TEST(FooterTabTest, TypingOrSteppingToAnEntryIsNoPick) {
  TDropSettings start = TabBench::defaults();
  start.FStr_Num = 3;
  start.FTCmbBx1 = 2;
  start.FTRBk_StrNum = 1;
  TabBench bench(start);
  FooterTab& tab = *bench.footer;

  type(tab.FtCmbBx2, QStringLiteral("_bak")); // entry 10
  // Typing the exact text of entry 10 and leaving stores the text but not the index.
  TabBench::leave(tab.FtCmbBx2);
  EXPECT_EQ(bench.settings.FTRBk_StrNum, 1);
  EXPECT_EQ(bench.settings.FTCmbBx2, QStringLiteral("_bak"));

  // The Down key moves to item 11 and stores its text, but the remembered index stays at 1.
  QTest::keyClick(tab.FtCmbBx2, Qt::Key_Down);
  EXPECT_EQ(bench.settings.FTRBk_StrNum, 1);
  EXPECT_EQ(bench.settings.FTCmbBx2, tab.FtCmbBx2->currentText());
  EXPECT_EQ(tab.FtCmbBx2->currentText(), tab.FtCmbBx2->itemText(11));

  ASSERT_NE(bench.openPanel(), nullptr);
  type(tab.SpFtCmbBx1, QStringLiteral("_old")); // entry 1
  TabBench::leave(tab.SpFtCmbBx1);
  EXPECT_EQ(bench.settings.FTR_StrNum, 0);
  EXPECT_EQ(bench.settings.SpFtStr, QStringLiteral("_old"));
  EXPECT_EQ(bench.settings.FTCmbBx1, 2) << "the count is recomputed only by a pick or Enter";
  EXPECT_TRUE(bench.panels.exists());
}

TEST(FooterTabTest, TheCalendarWritesAFixedDateWithTheFirstFooterPattern) {
  struct Row {
    const char* name;
    QString first;
    QString expected;
  };
  const Row rows[] = {
      {"date pattern", QStringLiteral("_yymmdd"), QStringLiteral("_240115")},
      {"pattern in upper case", QStringLiteral("(YYYYMMDD)"), QStringLiteral("(20240115)")},
      {"plain footer", QStringLiteral("_bak"), QStringLiteral("20240115")},
  };
  for (const Row& r : rows) {
    TDropSettings start = TabBench::defaults();
    // Only the first footer in the list decides how the picked date is written.
    start.FtrBkList.front() = r.first;
    TabBench bench(start);
    FooterTab& tab = *bench.footer;
    ASSERT_NE(bench.openPanel(), nullptr);
    tab.Button5->click();
    EXPECT_TRUE(tab.Panel3->isVisibleTo(&tab)) << r.name;
    EXPECT_EQ(tab.Button5->text(), QStringLiteral("カレンダー オフ")) << r.name;
    EXPECT_EQ(tab.Panel3->JvMonthCalendar1->selectedDate(), QDate(2023, 12, 15)) << r.name;

    // The signal is emitted directly, as a click on a day would.
    emit tab.Panel3->JvMonthCalendar1->clicked(QDate(2024, 1, 15));
    EXPECT_EQ(tab.FtCmbBx2->currentText(), r.expected) << r.name;
    EXPECT_EQ(bench.settings.FTCmbBx2, r.expected) << r.name;
    // Writing the date leaves the list as it was, keeps the panel open and marks no mode change.
    EXPECT_EQ(bench.settings.FtrBkList, start.FtrBkList) << r.name;
    EXPECT_TRUE(bench.panels.exists()) << r.name;
    EXPECT_FALSE(bench.settings.ModeChgFlg) << r.name;

    tab.Button5->click();
    EXPECT_FALSE(tab.Panel3->isVisibleTo(&tab)) << r.name;
    EXPECT_EQ(tab.Button5->text(), QStringLiteral("特定の日を設定")) << r.name;
  }
}

TEST(FooterTabTest, TheLimitTakesWholeNumbersFromOneAndRefusesTheRest) {
  struct Row {
    const char* name;
    QString typed;
    int sMag; // expected multiplier, from 5
    bool refused;
    bool marks;
  };
  // A refused value keeps the old multiplier 5 and reports one error. marks says whether the
  // mode-change flag was set.
  const Row rows[] = {
      {"listed value", QStringLiteral("30"), 30, false, true},
      {"any whole number", QStringLiteral("7"), 7, false, true},
      {"zero", QStringLiteral("0"), 5, true, false},
      {"negative", QStringLiteral("-3"), 5, true, false},
      // Its first digit was a whole number while it was typed.
      {"fraction", QStringLiteral("1.5"), 5, true, true},
      {"text", QStringLiteral("abc"), 5, true, false},
      {"empty", QString(), 5, true, false},
  };
  for (const Row& r : rows) {
    TDropSettings start = TabBench::defaults();
    start.S_Mag = 5;
    TabBench bench(start);
    QComboBox* limit = bench.footer->ComboBox1;
    EXPECT_EQ(limit->currentText(), QStringLiteral("5")) << r.name;
    type(limit, r.typed);
    // Finishing the edit is what commits the typed text, so the signal is emitted directly.
    emit limit->lineEdit()->editingFinished();
    EXPECT_EQ(bench.settings.S_Mag, r.sMag) << r.name;
    EXPECT_EQ(bench.user.errors.size(), r.refused ? 1 : 0) << r.name;
    EXPECT_EQ(bench.settings.ModeChgFlg, r.marks) << r.name;
    EXPECT_EQ(limit->currentText(), QString::number(r.sMag)) << r.name;
  }
  TabBench bench;
  // The list entry at index 10 stands for a multiplier of 1000.
  TabBench::pick(bench.footer->ComboBox1, 10);
  EXPECT_EQ(bench.settings.S_Mag, 1000);
}

TEST(FooterTabTest, LeftFootersSwitchTheSideAndClosePanel) {
  TabBench bench;
  ASSERT_NE(bench.openPanel(), nullptr);
  // The check box sets the left-footer flag, clears FtMode and closes the panel.
  bench.footer->JvCheckBox7->click();
  EXPECT_TRUE(bench.settings.LeftF_Flg);
  EXPECT_FALSE(bench.settings.FtMode);
  EXPECT_FALSE(bench.panels.exists());
}

} // namespace
