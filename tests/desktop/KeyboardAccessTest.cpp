#include "DesktopFakes.h"
#include "DropZone.h"
#include "DrpActions.h"
#include "HeaderListEditor.h"
#include "TFrmDrpMain.h"
#include "TabBench.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(KeyboardAccessTest, ColourSquaresTakeTheFocusAndOpenTheColourChoice) {
  TabBench bench;
  ColorSquares* squares = bench.property->JvFullColorGroup1;
  EXPECT_EQ(squares->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
  bench.dialogs.colors = {0x00123456};
  const struct {
    Qt::Key key;
    int current;
  } steps[] = {{Qt::Key_Right, 0}, {Qt::Key_Right, 1}, {Qt::Key_Right, 2}, {Qt::Key_Right, 3},
               {Qt::Key_Right, 3}, {Qt::Key_Left, 2},  {Qt::Key_Space, 2}};
  for (const auto& step : steps) {
    QTest::keyClick(squares, step.key);
    EXPECT_EQ(squares->current(), step.current) << step.key;
  }
  ASSERT_EQ(bench.dialogs.colorStarts.size(), 1);
  EXPECT_EQ(bench.settings.Color.at(2), 0x00123456);
  EXPECT_TRUE(bench.property->Button46->isEnabled());
  QTest::keyClick(squares, Qt::Key_Return);
  EXPECT_EQ(bench.dialogs.colorStarts.size(), 2);
}

TEST(KeyboardAccessTest, TabIntoTheHeaderListEnablesWhatAClickEnables) {
  TabBench bench;
  HeaderListEditor& editor = *bench.header->editor;
  QListWidget* list = editor.ListBox1;
  QFocusEvent tabIn(QEvent::FocusIn, Qt::TabFocusReason);
  QCoreApplication::sendEvent(list, &tabIn);
  EXPECT_EQ(list->selectedItems().size(), 1);
  EXPECT_TRUE(editor.Button20->isEnabled());
  EXPECT_FALSE(editor.Button3->isEnabled());
  EXPECT_TRUE(editor.Button8->isEnabled());
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(list->currentRow(), 1);
  EXPECT_TRUE(editor.Button3->isEnabled());
  EXPECT_TRUE(editor.Button8->isEnabled());
}

TEST(KeyboardAccessTest, EnterOnAFocusedZoneDropsTheChosenPathsAsTheMouseWould) {
  TDropSettings start = TabBench::defaults();
  start.FldChkBx.at(1) = true;
  start.FldChkBx.at(7) = true;
  TabBench bench(start);
  TFDropFrm* panel = bench.openPanel();
  ASSERT_NE(panel, nullptr);
  // The user brings the panel forward; showing it took no focus.
  EXPECT_FALSE(panel->isActiveWindow());
  panel->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
  EXPECT_EQ(panel->zone(2)->accessibleName(), QStringLiteral("ゾーン2: （済）"));
  EXPECT_FALSE(panel->zone(8)->accessibleDescription().isEmpty());
  const QList<QUrl> urls{QUrl::fromLocalFile(QStringLiteral("/tmp/a b.txt")),
                         QUrl::fromLocalFile(QStringLiteral("/tmp/folder"))};
  QStringList asked;
  panel->setChooser([&](int zone, bool folders) {
    asked << QStringLiteral("%1 %2").arg(zone).arg(folders);
    return urls;
  });
  panel->zone(1)->setFocus();
  const struct {
    Qt::Key key;
    int focused;
  } moves[] = {{Qt::Key_Down, 2}, {Qt::Key_Down, 8}, {Qt::Key_Up, 2}};
  for (const auto& move : moves) {
    QTest::keyClick(QApplication::focusWidget(), move.key);
    const auto* zone = qobject_cast<const DropZone*>(QApplication::focusWidget());
    ASSERT_NE(zone, nullptr) << move.key;
    EXPECT_EQ(zone->number(), move.focused) << move.key;
  }
  bench.drops.events.clear();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  const QStringList byKeyboard = bench.drops.events;

  bench.drops.events.clear();
  QMimeData mime;
  mime.setUrls(urls);
  const QPoint onZone2 = panel->zone(2)->geometry().translated(panel->container()->pos()).center();
  QDragEnterEvent enter(onZone2, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(panel, &enter);
  QDropEvent drop(onZone2, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(panel, &drop);
  EXPECT_EQ(byKeyboard, bench.drops.events);
  EXPECT_EQ(byKeyboard, (QStringList{QStringLiteral("enter 2"),
                                     QStringLiteral("drop /tmp/a b.txt|/tmp/folder")}));

  panel->zone(8)->setFocus();
  QTest::keyClick(panel->zone(8), Qt::Key_Space);
  EXPECT_EQ(asked, (QStringList{QStringLiteral("2 1"), QStringLiteral("8 0")}));
}

class WindowKeysTest : public ::testing::Test, protected WindowFakes {
protected:
  void SetUp() override { ensureApplication(); }
};

TEST_F(WindowKeysTest, ControlKeysTurnThePagesWhereverTheFocusIs) {
  TFrmDrpMain w(services());
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QTabWidget* pages = w.pages();
  QWidget* inside = w.headerTab()->editor->Edit1;
  inside->setFocus();
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int page;
  } steps[] = {{Qt::Key_Tab, Qt::ControlModifier, 1},
               {Qt::Key_PageDown, Qt::ControlModifier, 2},
               {Qt::Key_Tab, Qt::ControlModifier, 0},
               {Qt::Key_PageUp, Qt::ControlModifier, 2},
               {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 1}};
  for (const auto& step : steps) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, step.key, step.modifiers);
    EXPECT_EQ(pages->currentIndex(), step.page) << step.key;
  }
}

// Every entry of each popup menu has its own access key.
TEST_F(WindowKeysTest, PopupEntriesHaveAccessKeysThatDoNotClash) {
  QTranslator english;
  ASSERT_TRUE(english.load(QStringLiteral(":/i18n/tessaly_en.qm")));
  for (const bool inEnglish : {false, true}) {
    if (inEnglish)
      QCoreApplication::installTranslator(&english);
    TFrmDrpMain w(services());
    for (QMenu* menu : {w.actions().PopupMenu1(), w.actions().PopupActionBar3()}) {
      QStringList keys;
      for (const QAction* action : menu->actions()) {
        if (action->isSeparator())
          continue;
        const QString key = QKeySequence::mnemonic(action->text()).toString();
        EXPECT_FALSE(key.isEmpty()) << action->text().toStdString();
        EXPECT_FALSE(keys.contains(key)) << action->text().toStdString();
        keys << key;
      }
    }
  }
  QCoreApplication::removeTranslator(&english);
}

} // namespace
