/*
 * Exercises the handlers of the three settings pages through TabBench. The first test runs each
 * user action on a fresh bench, with or without an open drop panel, and compares the change mark
 * ModeChgFlg and the panel's closing against a table. The second follows the open panel's title
 * through the two copy options. The third makes many edits, saves them with IniStore::saveAtClose
 * into a temporary directory and loads them into a fresh record, checking each field.
 */
#include "CalendarPanel.h"
#include "ColorSquares.h"
#include "HeaderListEditor.h"
#include "IniStore.h"
#include "ListCombo.h"
#include "QtPrinters.h"
#include "TabBench.h"
#include "TempDir.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// What each handler does to the change mark and to an open drop panel.
TEST(TabHandlersTest, EachHandlerMarksTheChangeAndClosesThePanelAsItShould) {
  // withPanel opens the drop panel before the action. marks is the expected ModeChgFlg; closes
  // says whether the opened panel must be gone afterwards.
  struct Row {
    const char* name;
    std::function<void(TabBench&)> act;
    bool withPanel;
    bool marks;
    bool closes;
  };
  // Some handlers depend on the panel: FldChkBx3 and TrackBar1 mark the change only when a panel
  // is open, and FldChkBx3 also closes it then.
  const Row rows[] = {
      {"FldChkBx3 without panel", [](TabBench& b) { b.header->FldChkBx.at(2)->click(); }, false,
       false, false},
      {"FldChkBx3 with panel", [](TabBench& b) { b.header->FldChkBx.at(2)->click(); }, true, true,
       true},
      {"FldChkBx7", [](TabBench& b) { b.footer->FldChkBx7->click(); }, true, true, true},
      {"FldChkBx9", [](TabBench& b) { b.footer->FldChkBx9->click(); }, true, true, true},
      {"FldChkBx8", [](TabBench& b) { b.property->FldChkBx8->click(); }, true, true, true},
      {"HdCmbBx2", [](TabBench& b) { TabBench::pick(b.header->HdCmbBx.at(1), 2); }, true, false,
       true},
      {"RadioGroup2", [](TabBench& b) { b.header->separators->button(1)->click(); }, true, false,
       false},
      {"CheckBox1", [](TabBench& b) { b.header->CheckBox1->click(); }, true, true, false},
      {"CheckBox5", [](TabBench& b) { b.header->CheckBox5->click(); }, true, true, false},
      {"JvCheckBox1", [](TabBench& b) { b.header->JvCheckBox1->click(); }, true, true, false},
      {"JvCheckBox2", [](TabBench& b) { b.header->JvCheckBox2->click(); }, true, true, false},
      {"Button18 add",
       [](TabBench& b) {
         // An entry is typed into the edit box before the add button reads it.
         b.header->editor->Edit1->setText(QStringLiteral("「要」"));
         b.header->editor->Button18->click();
       },
       true, true, false},
      {"Button20 delete",
       [](TabBench& b) {
         // The focus enters the list first, as a click would, and then row 2 is selected for
         // deletion.
         TabBench::focusIn(b.header->editor->ListBox1);
         b.header->editor->ListBox1->setCurrentRow(2);
         b.header->editor->Button20->click();
       },
       true, true, false},
      {"Button3 up at the top", [](TabBench& b) { b.header->editor->Button3Click(); }, true, true,
       false},
      {"Button8 down",
       [](TabBench& b) {
         // Row 1 is selected, so the move down has an entry below it.
         b.header->editor->ListBox1->setCurrentRow(1);
         b.header->editor->Button8->click();
       },
       true, true, false},
      {"Button19 clear",
       [](TabBench& b) {
         // A confirming answer is queued for the question the clear button asks; even so, no
         // change mark is expected.
         b.user.answers = {true};
         b.header->editor->Button19->click();
       },
       true, false, false},
      {"FtCmbBx1", [](TabBench& b) { TabBench::pick(b.footer->FtCmbBx1, 4); }, true, false, true},
      {"FtCmbBx2 typed",
       [](TabBench& b) { QTest::keyClicks(b.footer->FtCmbBx2->lineEdit(), QStringLiteral("x")); },
       true, false, true},
      {"RadioGroup1 class", [](TabBench& b) { b.footer->deletionClasses->button(0)->click(); },
       true, true, false},
      {"RadioGroup1 string", [](TabBench& b) { b.footer->specialStringItem()->click(); }, true,
       true, true},
      {"SpFtCmbBx1 typed",
       [](TabBench& b) { QTest::keyClicks(b.footer->SpFtCmbBx1->lineEdit(), QStringLiteral("x")); },
       true, false, false},
      {"SpFtCmbBx1 Enter",
       [](TabBench& b) { QTest::keyClick(b.footer->SpFtCmbBx1, Qt::Key_Return); }, true, false,
       false},
      {"Button5 and calendar",
       [](TabBench& b) {
         b.footer->Button5->click();
         // The calendar's clicked signal is emitted directly with a date after the bench's fixed
         // clock.
         emit b.footer->Panel3->JvMonthCalendar1->clicked(QDate(2024, 1, 15));
       },
       true, false, false},
      {"JvCheckBox3", [](TabBench& b) { b.footer->JvCheckBox3->click(); }, true, true, false},
      {"JvCheckBox4", [](TabBench& b) { b.footer->JvCheckBox4->click(); }, true, true, false},
      {"JvCheckBox7", [](TabBench& b) { b.footer->JvCheckBox7->click(); }, true, true, true},
      {"JvCheckBox8", [](TabBench& b) { b.footer->JvCheckBox8->click(); }, true, true, false},
      {"ComboBox1", [](TabBench& b) { TabBench::pick(b.footer->ComboBox1, 3); }, true, true, false},
      {"JvCheckBox5", [](TabBench& b) { b.property->JvCheckBox5->click(); }, true, true, false},
      {"JvCheckBox6", [](TabBench& b) { b.property->JvCheckBox6->click(); }, true, true, false},
      {"JvCheckBox10", [](TabBench& b) { b.property->JvCheckBox10->click(); }, true, true, false},
      {"JvCheckBox11", [](TabBench& b) { b.property->JvCheckBox11->click(); }, true, true, false},
      {"JvCheckBox12", [](TabBench& b) { b.property->JvCheckBox12->click(); }, true, true, false},
      {"colour square", [](TabBench& b) { b.clickSquare(1); }, true, true, false},
      {"Button2 colour",
       [](TabBench& b) {
         // Square 1 is chosen before the colour dialog's queued answer is given.
         b.property->JvFullColorGroup1->setCurrent(1);
         b.dialogs.colors = {0x04010203};
         b.property->Button2Click();
       },
       true, false, false},
      {"Button47 right",
       [](TabBench& b) {
         b.property->JvFullColorGroup1->setCurrent(1);
         b.property->Button47Click();
       },
       true, false, false},
      {"Button48 defaults", [](TabBench& b) { b.property->Button48->click(); }, true, false, false},
      {"TrackBar1 with panel", [](TabBench& b) { b.property->TrackBar1->setValue(40); }, true, true,
       false},
      {"TrackBar1 without panel", [](TabBench& b) { b.property->TrackBar1->setValue(40); }, false,
       false, false},
      {"Button1 font",
       [](TabBench& b) {
         // The queued font answers the font dialog; with an empty queue the dialog would count as
         // cancelled.
         b.dialogs.fonts = {QFont(QStringLiteral("DejaVu Sans"), 12)};
         b.property->Button1->click();
       },
       true, true, false},
  };
  // Each row gets a new bench so no state leaks between rows; the bench's destructor closes any
  // panel left open.
  for (const Row& r : rows) {
    TabBench bench;
    if (r.withPanel) {
      ASSERT_NE(bench.openPanel(), nullptr) << r.name;
    }
    r.act(bench);
    EXPECT_EQ(bench.settings.ModeChgFlg, r.marks) << r.name;
    // Without a panel the left side is always false, so such rows must expect closes false.
    EXPECT_EQ(r.withPanel && !bench.panels.exists(), r.closes) << r.name;
  }
}

// With LangNum 1, header JvCheckBox1 turns the first mode in the title from RN to BK, and footer
// JvCheckBox3 then turns the second.
TEST(TabHandlersTest, TheCopyOptionsRenameTheOpenPanel) {
  TDropSettings start = TabBench::defaults();
  start.LangNum = 1;
  TabBench bench(start);
  TFDropFrm* panel = bench.openPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->windowTitle(), QStringLiteral("Tessaly Panel ~RN/RNmode~"));
  bench.header->JvCheckBox1->click();
  EXPECT_EQ(panel->windowTitle(), QStringLiteral("Tessaly Panel ~BK/RNmode~"));
  bench.footer->JvCheckBox3->click();
  EXPECT_EQ(panel->windowTitle(), QStringLiteral("Tessaly Panel ~BK/BKmode~"));
}

// A save takes the record: what the pages show is what the ini file gets.
TEST(TabHandlersTest, EditsOnThePagesReachTheIniFileAndTheLists) {
  // The app data path and the ini file share one temporary directory, so the save and the later
  // load use the same file.
  TempDir dir;
  TDropSettings start = TabBench::defaults();
  start.MyAppDataPath = dir.path();
  start.IniFilePath = dir.file(QStringLiteral("tessaly.ini"));
  TabBench bench(start);
  bench.header->FldChkBx.at(1)->click();
  TabBench::pick(bench.header->HdCmbBx.at(1), 2);
  bench.header->separators->button(3)->click();
  bench.header->JvCheckBox1->click();
  bench.footer->FldChkBx7->click();
  bench.footer->specialStringItem()->click();
  // The typed "_x" lands after the default "_yymmdd", giving "_yymmdd_x". After Enter it is stored
  // and becomes the first backup footer.
  QTest::keyClicks(bench.footer->FtCmbBx2->lineEdit(), QStringLiteral("_x"));
  QTest::keyClick(bench.footer->FtCmbBx2, Qt::Key_Return);
  bench.footer->JvCheckBox7->click();
  TabBench::pick(bench.footer->ComboBox1, 5);
  bench.property->JvCheckBox11->click();
  bench.property->TrackBar1->setValue(70);
  // Square 0 is chosen and then moved right, which the checks below expect to swap the first two
  // default colours.
  bench.clickSquare(0);
  bench.property->Button47->click();
  QFont font(QStringLiteral("DejaVu Serif"), 13);
  font.setUnderline(true);
  bench.dialogs.fonts = {font};
  bench.property->Button1->click();
  // The queued colour answers ColorBox1. The loaded Font_Color keeps only its low three bytes,
  // 0x102030.
  bench.dialogs.colors = {0x04102030};
  bench.property->ColorBox1->click();
  ASSERT_TRUE(IniStore(bench.settings).saveAtClose());

  // Only the paths are copied, so every field checked below must come from the saved file.
  TDropSettings loaded;
  loaded.MyAppDataPath = start.MyAppDataPath;
  loaded.IniFilePath = start.IniFilePath;
  IniStore(loaded).load();
  EXPECT_TRUE(loaded.FldChkBx.at(1));
  EXPECT_EQ(loaded.HDCmbBx.at(1), 2);
  EXPECT_EQ(loaded.DlmtStrNum, 3);
  // Separator button 3 leaves the delimiter string empty.
  EXPECT_EQ(loaded.DlmtStr, QString());
  EXPECT_TRUE(loaded.Copy_Flg);
  EXPECT_TRUE(loaded.FldChkBx.at(6));
  EXPECT_EQ(loaded.FStr_Num, 3);
  EXPECT_EQ(loaded.FTCmbBx1, 10); // "_kelpa_保護解除" has 11 characters
  EXPECT_EQ(loaded.FTCmbBx2, QStringLiteral("_yymmdd_x"));
  EXPECT_EQ(loaded.FtrBkList.first(), QStringLiteral("_yymmdd_x"));
  EXPECT_TRUE(loaded.LeftF_Flg);
  EXPECT_FALSE(loaded.FtMode);
  EXPECT_EQ(loaded.S_Mag, 30);
  EXPECT_TRUE(loaded.BoxPos_Flg);
  EXPECT_EQ(loaded.Trns_Num, 70);
  EXPECT_EQ(loaded.Color.at(0), TDropSettings::DefaultColors[1]);
  EXPECT_EQ(loaded.Color.at(1), TDropSettings::DefaultColors[0]);
  EXPECT_EQ(loaded.Font_Name, QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(loaded.Font_Size, 13);
  EXPECT_EQ(loaded.FontAT, 4);
  EXPECT_EQ(loaded.Font_Color, 0x102030);
}

} // namespace
