/*
 * Builds the main settings window with fake services and checks how its header and footer tabs
 * interact with the drop panel, the calendar and the saved settings. store.onLoad alters the
 * settings at load time. startUp has to run before the window is used, and NormalFrmExecute
 * toggles between hiding and showing the window. When the program starts to the tray, the tab
 * pages are only built when the window is first shown.
 */
#include "CalendarPanel.h"
#include "DesktopFakes.h"
#include "DropPanelControl.h"
#include "DrpActions.h"
#include "FooterTab.h"
#include "HeaderTab.h"
#include "QtPrinters.h"
#include "RecordingUserPort.h"
#include "TFrmDrpMain.h"
#include "TabStyle.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// A header chosen for zone 1 and the panel shown at start.
void savedHeaderSetup(TDropSettings& s) {
  // Slot 1 of both lists is 「秘」, FldChkBx[0] makes zone 1 shown, and DBox_Flg opens the panel at
  // start.
  s.HdrList = {QStringLiteral("（なし）"), QStringLiteral("「秘」")};
  s.SlotList = s.HdrList;
  s.HDCmbBx[0] = 1;
  s.FldChkBx[0] = true;
  s.DBox_Flg = true;
}

class SettingsWindowTabsTest : public ::testing::Test, protected WindowFakes {
protected:
  void SetUp() override {
    ensureApplication();
    // S_Mag 3 is the value the footer box is expected to show.
    store.onLoad = [](TDropSettings& s) {
      savedHeaderSetup(s);
      s.S_Mag = 3;
    };
    window = std::make_unique<TFrmDrpMain>(services());
    window->startUp();
  }

  std::unique_ptr<TFrmDrpMain> window;
};

TEST_F(SettingsWindowTabsTest, AZoneSwitchClosesTheWindowsPanelAndClearsItsAction) {
  ASSERT_TRUE(window->panels().exists());
  ASSERT_TRUE(window->actions().FDropWShow->isChecked());
  // Ticking zone 2 changes the zone set, so the open panel is closed, its menu action is unchecked
  // and resizing is disabled.
  window->headerTab()->FldChkBx.at(1)->click();
  EXPECT_FALSE(window->panels().exists());
  EXPECT_FALSE(window->actions().FDropWShow->isChecked());
  EXPECT_FALSE(window->actions().FrmSizeable->isEnabled());
  EXPECT_TRUE(settings.ModeChgFlg);
}

TEST_F(SettingsWindowTabsTest, HidingClosesTheCalendarAndShowingPutsTheLimitInItsBox) {
  FooterTab* footer = window->footerTab();
  EXPECT_EQ(footer->ComboBox1->currentText(), QStringLiteral("3"));
  // Button5 opens the calendar as a child of the window itself.
  footer->Button5->click();
  ASSERT_FALSE(footer->Panel3->isHidden());
  EXPECT_EQ(footer->Panel3->parentWidget(), window.get());

  window->NormalFrmExecute(); // hide
  EXPECT_TRUE(footer->Panel3->isHidden());
  EXPECT_EQ(footer->Button5->text(), QStringLiteral("特定の日を設定"));

  // The invalid text is replaced when the window is shown again, using the current S_Mag.
  footer->ComboBox1->setEditText(QStringLiteral("abc"));
  settings.S_Mag = 50;
  window->NormalFrmExecute(); // show
  EXPECT_EQ(footer->ComboBox1->currentText(), QStringLiteral("50"));
}

class LazyPagesTest : public ::testing::Test, protected WindowFakes {
protected:
  void SetUp() override { ensureApplication(); }
};

TEST_F(LazyPagesTest, AStartToTheTrayMakesThePagesWhenTheWindowFirstShowsWithTheSavedValues) {
  store.onLoad = [](TDropSettings& s) {
    savedHeaderSetup(s);
    s.ICON_Flg = true;
    s.S_Mag = 7;
    s.StyleNum = 2;
  };
  TFrmDrpMain window(services());
  window.startUp();
  ASSERT_TRUE(window.panels().exists());
  // ICON_Flg starts the program to the tray, so the panel exists but the tab widget has not yet
  // been made.
  EXPECT_EQ(window.findChild<QTabWidget*>(QStringLiteral("PageControl1")), nullptr)
      << "the pages were made at start";

  window.NormalFrmExecute(); // show
  ASSERT_TRUE(window.isVisible());
  const auto* pages = window.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->count(), 3);
  EXPECT_EQ(window.footerTab()->ComboBox1->currentText(), QStringLiteral("7"));
  EXPECT_TRUE(window.headerTab()->FldChkBx.at(0)->isChecked());
  EXPECT_FALSE(window.headerTab()->FldChkBx.at(1)->isChecked());
  // The theme's captions reach pages made after the theme.
  const auto* heading = window.findChild<QWidget*>(QStringLiteral("Label9"));
  ASSERT_NE(heading, nullptr);
  // StyleNum 2 is applied before the pages exist, yet their heading is not left in the default
  // navy.
  EXPECT_NE(heading->palette().color(QPalette::WindowText), TabStyle::kNavy);

  // What is changed on them reaches the settings and is saved at the hide.
  window.headerTab()->FldChkBx.at(1)->click();
  EXPECT_TRUE(settings.FldChkBx.at(1));
  window.NormalFrmExecute(); // hide
  // Hiding saves once, with the reason "hide".
  EXPECT_EQ(store.saves, QStringList{QStringLiteral("hide")});
}

} // namespace
