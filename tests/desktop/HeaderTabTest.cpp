#include "HeaderListEditor.h"
#include "ListCombo.h"
#include "QtPrinters.h"
#include "TabBench.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QStringList entries(const QListWidget* list) {
  QStringList texts;
  for (int row = 0; row < list->count(); ++row)
    texts << list->item(row)->text();
  return texts;
}

QStringList slotTexts(const HeaderTab& tab) {
  QStringList texts;
  for (QComboBox* combo : tab.HdCmbBx)
    texts << combo->currentText();
  return texts;
}

void select(QListWidget* list, int row) {
  list->setCurrentRow(row); // a click selects the row and runs the click handler
}

TEST(HeaderTabTest, AddTakesTheTypedTextUnlessItsTrimmedFormIsEmptyOrListed) {
  struct Row {
    const char* name;
    QString typed;
    bool added;
  };
  const Row rows[] = {
      {"listed header behind blanks", QStringLiteral("  「秘」"), false},
      {"new header keeps its blanks", QStringLiteral("  「要返却」"), true},
      {"blanks only", QStringLiteral(" \t "), false},
      {"one ideographic space", QStringLiteral("\u3000"), false},
      {"ideographic spaces only", QStringLiteral(" \u3000\u3000"), false},
      {"ideographic space inside", QStringLiteral("「\u3000秘」"), true},
  };
  for (const Row& r : rows) {
    TabBench bench;
    HeaderListEditor* editor = bench.header->editor;
    EXPECT_FALSE(editor->Button18->isEnabled()) << r.name;
    editor->Edit1->setText(r.typed);
    EXPECT_TRUE(editor->Button18->isEnabled()) << r.name;
    editor->Button18->click();
    const QStringList expected = r.added ? TabBench::defaults().HdrList + QStringList{r.typed}
                                         : TabBench::defaults().HdrList;
    EXPECT_EQ(bench.settings.HdrList, expected) << r.name;
    EXPECT_EQ(entries(editor->ListBox1), expected) << r.name;
    EXPECT_EQ(bench.header->HdCmbBx.at(0)->count(), expected.size()) << r.name;
    EXPECT_EQ(bench.settings.ModeChgFlg, r.added) << r.name;
    EXPECT_EQ(editor->Edit1->text(), r.typed) << r.name;
    EXPECT_TRUE(bench.user.messages.isEmpty()) << r.name;
  }
}

TEST(HeaderTabTest, AddRefillsTheSlotsByIndex) {
  // No header file could be read: the slots hold the built-in entry only.
  TDropSettings start;
  start.HDCmbBx = {0, -1, -1, -1, -1, -1};
  TabBench bench(start);
  EXPECT_EQ(bench.header->HdCmbBx.at(0)->currentText(), QStringLiteral("「秘」"));
  bench.header->editor->Edit1->setText(QStringLiteral("（なし）"));
  bench.header->editor->Button18->click();
  EXPECT_EQ(bench.settings.SlotList, QStringList{QStringLiteral("（なし）")});
  EXPECT_EQ(bench.settings.HDCmbBx.at(0), 0);
  EXPECT_EQ(bench.header->HdCmbBx.at(0)->currentText(), QStringLiteral("（なし）"));
  EXPECT_EQ(bench.header->HdCmbBx.at(1)->currentIndex(), -1);
}

TEST(HeaderTabTest, DeleteKeepsTheOtherSlotsByTextAndNeedsTheListAgain) {
  TabBench bench;
  HeaderListEditor* editor = bench.header->editor;
  bench.settings.HDCmbBx = {3, 1, -1, -1, -1, -1};
  bench.header->showSlots();
  TabBench::focusIn(editor->ListBox1);
  ASSERT_TRUE(editor->Button20->isEnabled());
  select(editor->ListBox1, 1); // 「秘」, shown by slot 2
  editor->Button20->click();

  EXPECT_EQ(bench.settings.HdrList,
            (QStringList{QStringLiteral("（なし）"), QStringLiteral("【社外秘】"),
                         QStringLiteral("（済）")}));
  EXPECT_EQ(bench.settings.HDCmbBx.at(0), 2);
  EXPECT_EQ(bench.settings.HDCmbBx.at(1), -1);
  EXPECT_EQ(slotTexts(*bench.header).mid(0, 2), (QStringList{QStringLiteral("（済）"), QString()}));
  EXPECT_TRUE(bench.settings.ModeChgFlg);
  EXPECT_FALSE(editor->Button20->isEnabled());
  TabBench::focusIn(editor->ListBox1);
  EXPECT_TRUE(editor->Button20->isEnabled());
}

TEST(HeaderTabTest, ThePlaceholderIsNeverDeleted) {
  struct Row {
    int langNum;
    const char16_t* placeholder;
    const char16_t* message;
  };
  const Row rows[] = {{0, u"（なし）", u"（なし）は削除できません"},
                      {1, u"（None）", u"(None) cannot be deleted"}};
  for (const Row& r : rows) {
    TDropSettings start = TabBench::defaults();
    start.LangNum = r.langNum;
    start.HdrList.front() = QString::fromUtf16(r.placeholder);
    start.SlotList = start.HdrList;
    TabBench bench(start);
    // Nothing selected: the first entry is taken.
    TabBench::focusIn(bench.header->editor->ListBox1);
    bench.header->editor->Button20->click();
    EXPECT_EQ(bench.user.messages, QStringList{QString::fromUtf16(r.message)});
    EXPECT_EQ(bench.settings.HdrList, start.HdrList);
    EXPECT_EQ(bench.settings.HDCmbBx, start.HDCmbBx);
    EXPECT_FALSE(bench.settings.ModeChgFlg);
  }
}

TEST(HeaderTabTest, MovingFollowsTheEntryAndTheButtonsTellWhereItCanGo) {
  TabBench bench;
  HeaderListEditor* editor = bench.header->editor;
  select(editor->ListBox1, 0);
  EXPECT_FALSE(editor->Button3->isEnabled());
  EXPECT_TRUE(editor->Button8->isEnabled());
  select(editor->ListBox1, 3);
  EXPECT_TRUE(editor->Button3->isEnabled());
  EXPECT_FALSE(editor->Button8->isEnabled());

  select(editor->ListBox1, 1);
  editor->Button3->click();
  EXPECT_EQ(entries(editor->ListBox1).mid(0, 2),
            (QStringList{QStringLiteral("「秘」"), QStringLiteral("（なし）")}));
  EXPECT_EQ(editor->ListBox1->currentRow(), 0);
  EXPECT_FALSE(editor->Button3->isEnabled());
  EXPECT_TRUE(editor->Button8->isEnabled());
  // Slots keep their headers, now at other indexes.
  EXPECT_EQ(bench.settings.HDCmbBx.at(0), 0);
  EXPECT_EQ(slotTexts(*bench.header).mid(0, 3),
            (QStringList{QStringLiteral("「秘」"), QStringLiteral("（済）"), QString()}));
  EXPECT_TRUE(bench.settings.ModeChgFlg);

  select(editor->ListBox1, 2);
  editor->Button8->click();
  EXPECT_EQ(entries(editor->ListBox1).mid(2),
            (QStringList{QStringLiteral("（済）"), QStringLiteral("【社外秘】")}));
  EXPECT_EQ(editor->ListBox1->currentRow(), 3);
  EXPECT_TRUE(editor->Button3->isEnabled());
  EXPECT_FALSE(editor->Button8->isEnabled());
  EXPECT_EQ(bench.settings.HDCmbBx.at(1), 2);
}

TEST(HeaderTabTest, ClearAsksThenLeavesThePlaceholderAndEmptySlotsUntilTheNextEdit) {
  TabBench bench;
  HeaderListEditor* editor = bench.header->editor;
  bench.user.answers = {false};
  editor->Button19->click();
  EXPECT_EQ(bench.user.questions,
            QStringList{QStringLiteral(
                "※（なし）を除く全ての等級リストを削除します。\n処理を行いますか？")});
  EXPECT_EQ(bench.settings.HdrList, TabBench::defaults().HdrList);

  // The question's default is No.
  editor->Button19->click();
  EXPECT_EQ(bench.settings.HdrList, TabBench::defaults().HdrList);

  bench.user.answers = {true};
  editor->Button19->click();
  EXPECT_EQ(bench.settings.HdrList, QStringList{QStringLiteral("（なし）")});
  EXPECT_EQ(entries(editor->ListBox1), QStringList{QStringLiteral("（なし）")});
  EXPECT_TRUE(bench.settings.SlotList.isEmpty());
  EXPECT_EQ(bench.settings.HDCmbBx, (std::array<int, 6>{-1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(bench.header->HdCmbBx.at(0)->count(), 0);
  EXPECT_FALSE(bench.settings.ModeChgFlg);

  editor->Edit1->setText(QStringLiteral("「秘」"));
  editor->Button18->click();
  EXPECT_EQ(bench.header->HdCmbBx.at(5)->count(), 2);
  EXPECT_EQ(bench.header->HdCmbBx.at(5)->currentIndex(), -1);
}

TEST(HeaderTabTest, TheEnglishClearQuestionAndPlaceholder) {
  TDropSettings start = TabBench::defaults();
  start.LangNum = 1;
  TabBench bench(start);
  bench.user.answers = {true};
  bench.header->editor->Button19->click();
  EXPECT_EQ(bench.user.questions, QStringList{QStringLiteral(
                                      "※Delete all lists except (none). Do you want to process ")});
  EXPECT_EQ(bench.settings.HdrList, QStringList{QStringLiteral("（None）")});
}

TEST(HeaderTabTest, WithAnEmptyListDeleteAndMoveDoNothing) {
  TDropSettings start;
  start.HdrList.clear();
  TabBench bench(start);
  HeaderListEditor* editor = bench.header->editor;
  editor->Button20Click();
  editor->Button3Click();
  editor->Button8Click();
  EXPECT_TRUE(bench.settings.HdrList.isEmpty());
  EXPECT_TRUE(bench.user.messages.isEmpty());
}

TEST(HeaderTabTest, ControlsShowTheRecordAtStart) {
  TDropSettings start = TabBench::defaults();
  start.DlmtStrNum = 2;
  start.Over_Flg = true;
  TabBench bench(start);
  EXPECT_TRUE(bench.header->FldChkBx.at(0)->isChecked());
  EXPECT_FALSE(bench.header->FldChkBx.at(1)->isChecked());
  EXPECT_EQ(slotTexts(*bench.header).mid(0, 3),
            (QStringList{QStringLiteral("「秘」"), QStringLiteral("（済）"), QString()}));
  EXPECT_TRUE(bench.header->separators->button(2)->isChecked());
  EXPECT_TRUE(bench.header->JvCheckBox2->isChecked());
  EXPECT_EQ(entries(bench.header->editor->ListBox1), start.HdrList);
}

TEST(HeaderTabTest, HintsAreShownInTheEnglishInterfaceOnly) {
  for (int langNum : {0, 1}) {
    TDropSettings start = TabBench::defaults();
    start.LangNum = langNum;
    TabBench bench(start);
    EXPECT_EQ(bench.header->JvCheckBox2->toolTip().isEmpty(), langNum == 0);
    EXPECT_EQ(bench.footer->FtCmbBx2->toolTip().isEmpty(), langNum == 0);
  }
}

} // namespace
