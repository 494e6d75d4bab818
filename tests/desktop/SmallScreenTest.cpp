/*
 * Checks that windows fit a 1024x600 available screen area. Two table tests call WindowFit::fitted
 * and WindowFit::beside directly on rectangles. The SmallScreenTest fixture requires the offscreen
 * platform to report that screen size and points the settings at a temporary ini file. It also
 * hooks the fake store's load so each TFrmDrpMain built afterwards starts from the rectangle in
 * `stored`. The remaining tests check fitToScreen on a plain widget, and the placement and
 * scrolling of the property report window opened next to a drop panel.
 */
#include "DesktopFakes.h"
#include "PropertyChecker.h"
#include "ReportReaders.h"
#include "TFPrptyFrm.h"
#include "TFrmDrpMain.h"
#include "TabBench.h"
#include "TempDir.h"
#include "WindowFit.h"
#include "WindowIni.h"

#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Worked rows: in "off the right and top", x 900 plus width 340 ends at 1240, so x becomes
// 1024-340=684 and y -40 becomes 0. In "taller than the area", height 700 is cut to 600 and y
// moves to 0. A frame that already fits comes back unchanged.
TEST(WindowFitTest, FramesMoveOntoTheAreaAndShrinkOnlyWhereTheyMust) {
  const QRect area(0, 0, 1024, 600);
  const struct {
    const char* name;
    QRect frame, fitted;
  } rows[] = {
      {"fits: kept", {600, 5, 340, 590}, {600, 5, 340, 590}},
      {"off the bottom: moved up", {150, 150, 340, 590}, {150, 10, 340, 590}},
      {"off the right and top", {900, -40, 340, 400}, {684, 0, 340, 400}},
      {"taller than the area: shrunk", {150, 150, 340, 700}, {150, 0, 340, 600}},
      {"wider and left of it", {-50, 20, 1300, 300}, {0, 20, 1024, 300}},
  };
  for (const auto& row : rows)
    EXPECT_EQ(WindowFit::fitted(row.frame, area), row.fitted) << row.name;
}

// The rows imply an 8-pixel gap. On the right, the panel ends at 50+150=200, giving x 208, and the
// 600-tall frame's y is pulled from 50 to 0. On the left, 800-300-8=492. In the third row, neither
// 1024-700=324 nor 300 leaves room for 320 plus the gap, so no place is returned.
TEST(WindowFitTest, WindowsServingThePanelStandBesideIt) {
  const QRect area(0, 0, 1024, 600);
  const struct {
    const char* name;
    QRect panel;
    QSize frame;
    std::optional<QPoint> at;
  } rows[] = {
      {"room on the right", {50, 50, 150, 243}, {300, 600}, QPoint(208, 0)},
      {"room on the left only", {800, 100, 150, 243}, {300, 400}, QPoint(492, 100)},
      {"no room on either side", {300, 100, 400, 243}, {320, 400}, std::nullopt},
  };
  for (const auto& row : rows)
    EXPECT_EQ(WindowFit::beside(row.frame, row.panel, area), row.at) << row.name;
}

// On the 1024x600 screen that the test is given.
class SmallScreenTest : public ::testing::Test, protected WindowFakes {
protected:
  void SetUp() override {
    ensureApplication();
    // Without the configured platform the screen size differs, and the assertion stops SetUp with
    // the command line that supplies it.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(screen.size(), QSize(1024, 600))
        << "run with QT_QPA_PLATFORM=offscreen:configfile=tests/desktop/small-screen.json";
    settings.IniFilePath = ini.file(QStringLiteral("tessaly.ini"));
    // The hook runs when the window loads its settings, so each test must set `stored` before
    // constructing TFrmDrpMain.
    store.onLoad = [this](TDropSettings& s) {
      s.Left = stored.left();
      s.Top = stored.top();
      s.Width = stored.width();
      s.Height = stored.height();
    };
  }
  QRect area() const { return QGuiApplication::primaryScreen()->availableGeometry(); }

  TempDir ini;
  QRect stored;
};

// The first two stored rectangles overflow (150+590=740 and a height of 900), so only containment
// is checked. The third ends at 596 and 980, inside the area, so its position and size must
// survive unchanged.
TEST_F(SmallScreenTest, TheSettingsWindowFitsAndKeepsAPlaceThatFits) {
  const struct {
    QRect stored;
    std::optional<QRect> kept; // where it stands when the stored place fits
  } rows[] = {{{150, 150, 340, 590}, std::nullopt},
              {{150, 150, 400, 900}, std::nullopt},
              {{600, 0, 380, 596}, QRect(600, 0, 380, 596)}};
  for (const auto& row : rows) {
    stored = row.stored;
    TFrmDrpMain w(services());
    w.show();
    // On failure the frame's y is printed, the coordinate most likely to overflow.
    EXPECT_TRUE(area().contains(w.frameGeometry())) << w.frameGeometry().y();
    if (row.kept) {
      EXPECT_EQ(w.frameGeometry().topLeft(), row.kept->topLeft());
      EXPECT_EQ(w.size(), row.kept->size());
    }
    // What does not fit scrolls: every page stays reachable.
    const auto* scroller = w.findChild<QScrollArea*>(QStringLiteral("PageScroller"));
    ASSERT_NE(scroller, nullptr);
    // The scroll area must hold the page container itself, not a copy or a wrapper.
    EXPECT_EQ(scroller->widget(), w.pages());
  }
}

// The minimum height of 700 exceeds the 600-pixel area, so fitToScreen must override the minimum
// to bring the window inside.
TEST_F(SmallScreenTest, AWindowTallerThanTheScreenShrinksBelowItsMinimum) {
  QWidget window;
  window.setMinimumSize(300, 700);
  window.setGeometry(100, 100, 300, 700);
  WindowFit::fitToScreen(window);
  EXPECT_TRUE(area().contains(window.frameGeometry()));
  EXPECT_EQ(window.height(), 600);
}

// Three reports are added through the checker with the panel open. The report window must neither
// cover the panel nor leave the area.
TEST_F(SmallScreenTest, ThePropertyReportOpensBesideThePanelAtItsTop) {
  TabBench bench;
  bench.settings.IniFilePath = settings.IniFilePath;
  TFDropFrm* panel = bench.openPanel();
  ASSERT_NE(panel, nullptr);
  PropertyChecker checker(bench.settings, bench.user, ReportReaders::standard());
  for (const char* name : {"a.txt", "b.txt", "c.txt"})
    checker.filePropertyCheck(8, ini.write(QString::fromUtf8(name), "one"));
  TFPrptyFrm* window = checker.window();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->frameGeometry().intersects(panel->frameGeometry()));
  EXPECT_TRUE(area().contains(window->frameGeometry()));
  auto* memo = window->findChild<QPlainTextEdit*>(QStringLiteral("JvMemo1"));
  ASSERT_NE(memo, nullptr);
  // This precondition makes the scroll checks below meaningful.
  ASSERT_GT(memo->verticalScrollBar()->maximum(), 0) << "the reports fill more than the view";
  // A view shorter than one report, read down to its end, as a user would,
  // before the next file comes.
  window->resize(window->width(), 300);
  // Scrolling to the maximum stands for having read to the end.
  memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
  checker.filePropertyCheck(8, ini.write(QStringLiteral("second.txt"), "two"));
  // The new report's first lines, its file's name among them, at the top of the view.
  const QTextBlock top = memo->cursorForPosition(QPoint(2, 2)).block();
  // The block below the top visible one must name the new file. The scroll position is printed on
  // failure to show where the view ended.
  EXPECT_TRUE(top.next().text().contains(QStringLiteral("second.txt")))
      << top.text().toStdString() << " at " << memo->verticalScrollBar()->value() << " of "
      << memo->verticalScrollBar()->maximum();
}

} // namespace
