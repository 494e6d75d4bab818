/*
 * Drives the property tab through TabBench, which holds the settings, the store, fake dialogs and
 * the panel control, and checks that each button and the slider update the settings and, at once,
 * any open panel. Colour squares enable or disable the move and edit buttons, and colour and font
 * dialogs are answered from bench.dialogs. An empty answer list there acts as a cancel, while
 * every call is still recorded as a start value.
 */
#include "ColorSquares.h"
#include "DropZone.h"
#include "PanelLayout.h"
#include "QtPrinters.h"
#include "QtTabDialogs.h"
#include "TabBench.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Four distinct zone colours, all carrying the 0x04 tag in the top byte that dialog answers also
// carry.
constexpr std::array<int, 4> kMixed{0x04112233, 0x04445566, 0x04778899, 0x04AABBCC};

// Zones are numbered from 1 here: zone 1 is painted with Color[0], and zones 8 and 9 with Color[2]
// and Color[3].
QColor zoneColor(TFDropFrm* panel, int zone) {
  return panel->zone(zone)->color();
}

TEST(PropertyTabTest, TheCurrentSquareDecidesWhichButtonsWork) {
  struct Row {
    int square;
    bool left, right;
  };
  TabBench bench;
  PropertyTab& tab = *bench.property;
  EXPECT_EQ(tab.JvFullColorGroup1->current(), -1);
  EXPECT_FALSE(tab.Button2->isEnabled());
  EXPECT_FALSE(tab.Button46->isEnabled());
  EXPECT_FALSE(tab.Button47->isEnabled());
  // Button46 moves the current colour left, so it is off at square 0. Button47 moves it right, so
  // it is off at the last square, 3. Every click also marks the settings as changed.
  for (const Row& r : {Row{0, false, true}, Row{2, true, true}, Row{3, true, false}}) {
    bench.settings.ModeChgFlg = false;
    bench.clickSquare(r.square);
    EXPECT_EQ(tab.JvFullColorGroup1->current(), r.square);
    EXPECT_TRUE(tab.Button2->isEnabled()) << r.square;
    EXPECT_EQ(tab.Button46->isEnabled(), r.left) << r.square;
    EXPECT_EQ(tab.Button47->isEnabled(), r.right) << r.square;
    EXPECT_TRUE(bench.settings.ModeChgFlg) << r.square;
  }
}

TEST(PropertyTabTest, MovingAColourGivesItToTheNeighbourZoneOnTheOpenPanel) {
  TDropSettings start = TabBench::defaults();
  start.Color = kMixed;
  start.FldChkBx.at(7) = true;
  start.FldChkBx.at(8) = true;
  TabBench bench(start);
  TFDropFrm* panel = bench.openPanel();
  ASSERT_NE(panel, nullptr);
  bench.clickSquare(3);
  bench.property->Button46->click();
  // Square 3 swapped with square 2. Zones 8 and 9 only exist because FldChkBx 7 and 8 were set,
  // and they swap colours as well.
  EXPECT_EQ(bench.settings.Color, (std::array<int, 4>{kMixed[0], kMixed[1], kMixed[3], kMixed[2]}));
  EXPECT_EQ(zoneColor(panel, 8), PanelLayout::colorOf(kMixed[3]));
  EXPECT_EQ(zoneColor(panel, 9), PanelLayout::colorOf(kMixed[2]));
  EXPECT_EQ(panel->PColorNum, bench.settings.Color);
  // The current square stays where it was: moving left again swaps back.
  EXPECT_EQ(bench.property->JvFullColorGroup1->current(), 3);
  bench.property->Button46->click();
  EXPECT_EQ(bench.settings.Color, kMixed);
}

TEST(PropertyTabTest, DefaultColoursRepaintTheOpenPanelAndSwitchTheButtonsOff) {
  TDropSettings start = TabBench::defaults();
  start.Color = kMixed;
  TabBench bench(start);
  TFDropFrm* panel = bench.openPanel();
  ASSERT_NE(panel, nullptr);
  bench.clickSquare(1);
  bench.settings.ModeChgFlg = false;
  bench.property->Button48->click();
  // The reset also clears the current square, which switches the buttons off, and it leaves
  // ModeChgFlg as it was.
  EXPECT_EQ(bench.settings.Color, TDropSettings::DefaultColors);
  EXPECT_EQ(zoneColor(panel, 1), PanelLayout::colorOf(TDropSettings::DefaultColors[0]));
  EXPECT_FALSE(bench.property->Button2->isEnabled());
  EXPECT_FALSE(bench.property->Button46->isEnabled());
  EXPECT_FALSE(bench.property->Button47->isEnabled());
  EXPECT_FALSE(bench.settings.ModeChgFlg);
}

TEST(PropertyTabTest, TheColourDialogStartsFromTheEntryAndItsAnswerIsKeptWhole) {
  TabBench bench;
  TFDropFrm* panel = bench.openPanel();
  ASSERT_NE(panel, nullptr);
  bench.clickSquare(0);
  bench.property->Button2->click(); // cancelled
  EXPECT_EQ(bench.settings.Color, TDropSettings::DefaultColors);

  bench.dialogs.colors = {0x04123456};
  bench.property->Button2->click();
  // Both the cancelled call and this one start from entry 0's stored value, which is the default
  // colour.
  EXPECT_EQ(bench.dialogs.colorStarts, (QList<int>{80802018, 80802018}));
  EXPECT_EQ(bench.settings.Color.at(0), 0x04123456);
  // The tag is kept in the setting, and colorOf takes red from the low byte, so 0x04123456 paints
  // (0x56, 0x34, 0x12).
  EXPECT_EQ(zoneColor(panel, 1), QColor(0x56, 0x34, 0x12));
}

TEST(PropertyTabTest, AColourFromTheDialogIsTaggedAsRgb) {
  // valueOf is the reverse of colorOf, tag included, so a colour survives the round trip.
  EXPECT_EQ(QtTabDialogs::valueOf(QColor(226, 240, 208)), 80802018);
  EXPECT_EQ(PanelLayout::colorOf(QtTabDialogs::valueOf(QColor(1, 2, 3))), QColor(1, 2, 3));
}

TEST(PropertyTabTest, TheSliderSetsTheAlphaOfAnOpenPanelAtOnce) {
  TabBench bench;
  bench.property->TrackBar1->setValue(60);
  EXPECT_EQ(bench.settings.Trns_Num, 60);
  EXPECT_FALSE(bench.settings.ModeChgFlg);

  // The next panel shows the slider's value, saved or not.
  TFDropFrm* panel = bench.openPanel();
  ASSERT_NE(panel, nullptr);
  // The opacity is (255 - 60) / 255, the value alphaFor gives. With no panel open the slider does
  // not set ModeChgFlg, but with one open it does.
  EXPECT_NEAR(panel->windowOpacity(), 195.0 / 255.0, 0.005);
  bench.property->TrackBar1->setValue(100);
  EXPECT_EQ(bench.settings.Trns_Num, 100);
  EXPECT_NEAR(panel->windowOpacity(), 155.0 / 255.0, 0.005);
  EXPECT_TRUE(bench.settings.ModeChgFlg);
  EXPECT_EQ(bench.property->TrackBar1->maximum(), 100);
  EXPECT_EQ(bench.property->TrackBar1->tickInterval(), 5);

  // Transparent mode switched off takes the blending off until the panel is
  // built anew: the slider then only changes the value.
  bench.settings.FormTPMode = true;
  // The mode is switched on and then off, so that the open panel sees a change and drops its
  // blending.
  bench.panels.applyTransparentMode();
  bench.settings.FormTPMode = false;
  bench.panels.applyTransparentMode();
  bench.property->TrackBar1->setValue(40);
  EXPECT_EQ(bench.settings.Trns_Num, 40);
  EXPECT_DOUBLE_EQ(panel->windowOpacity(), 1.0);
  bench.panels.closePanel();
  // On closing, the store receives 40, the slider's latest value.
  EXPECT_EQ(bench.store.trnsNum, 40) << "the panel keeps the value it was shown with";
}

TEST(PropertyTabTest, TheChosenFontBecomesThePanelFontWithItsStyleBits) {
  TDropSettings start = TabBench::defaults();
  start.FldChkBx.at(8) = true; // zone 9 shows "_yymmdd": its font is smaller
  TabBench bench(start);
  TFDropFrm* panel = bench.openPanel();
  ASSERT_NE(panel, nullptr);
  bench.property->Button1->click(); // cancelled
  EXPECT_FALSE(bench.settings.ModeChgFlg);
  // The dialog starts from the current panel font, "Meiryo UI" in the defaults.
  EXPECT_EQ(bench.dialogs.fontStarts.at(0).family(), QStringLiteral("Meiryo UI"));

  QFont chosen(QStringLiteral("DejaVu Sans"), 20);
  chosen.setBold(true);
  chosen.setItalic(true);
  bench.dialogs.fonts = {chosen};
  bench.property->Button1->click();
  // Bold and italic together give style bits 3.
  EXPECT_EQ(bench.settings.FontAT, 3);
  EXPECT_EQ(bench.settings.Font_Name, QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(bench.settings.Font_Size, 20);
  EXPECT_EQ(bench.property->Edit2->text(), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(bench.property->Edit3->text(), QStringLiteral("20"));
  EXPECT_TRUE(bench.settings.ModeChgFlg);
  const QFont zones = panel->container()->font();
  EXPECT_TRUE(zones.bold() && zones.italic());
  EXPECT_EQ(zones.pointSize(), 20);
  EXPECT_EQ(panel->zone(9)->font().pointSize(), 14); // trunc(20 * 0.7 + 0.5)
  EXPECT_TRUE(panel->zone(9)->font().italic());
}

// Reads the colour at the centre of the button's icon, where the swatch is drawn.
QColor swatchOf(const QPushButton* button) {
  const QImage image = button->icon().pixmap(button->iconSize()).toImage();
  return image.pixelColor(image.rect().center());
}

TEST(PropertyTabTest, TheFontColourComesFromTheColourDialogAndRecoloursTheOpenPanel) {
  TDropSettings start = TabBench::defaults();
  start.FldChkBx.at(8) = true; // zone 9 has a font of its own
  start.Font_Color = 0x0000FF;
  TabBench bench(start);
  TFDropFrm* panel = bench.openPanel();
  ASSERT_NE(panel, nullptr);
  QPushButton* box = bench.property->ColorBox1;
  // A font colour of 0x0000FF shows as pure red, so here too the low byte is red.
  EXPECT_EQ(swatchOf(box), QColor(255, 0, 0));
  box->click(); // cancelled
  EXPECT_EQ(bench.settings.Font_Color, 0x0000FF);
  EXPECT_FALSE(bench.settings.ModeChgFlg);

  bench.dialogs.colors = {0x04123456};
  box->click();
  // The cancel and the accepted call both start from the stored font colour.
  EXPECT_EQ(bench.dialogs.colorStarts, (QList<int>{0x0000FF, 0x0000FF}));
  // Stored as 0x00BBGGRR: the colour-space tag belongs to the zone colours only.
  EXPECT_EQ(bench.settings.Font_Color, 0x123456);
  EXPECT_TRUE(bench.settings.ModeChgFlg);
  const QColor chosen(0x56, 0x34, 0x12);
  EXPECT_EQ(swatchOf(box), chosen);
  EXPECT_EQ(panel->zone(1)->palette().color(QPalette::WindowText), chosen);
  EXPECT_EQ(panel->zone(9)->palette().color(QPalette::WindowText), chosen);
}

TEST(PropertyTabTest, ThePanelButtonShowsThePanelAtTheOriginAndClosesItAgain) {
  TabBench bench;
  bench.store.geometry = {900, 700, 150, 243};
  bench.property->Button4->click();
  ASSERT_TRUE(bench.panels.exists());
  // The panel appears at (100, 100) whatever geometry the store holds, and a second click closes
  // it without marking the settings as changed.
  EXPECT_EQ(bench.panels.panel()->pos(), QPoint(100, 100));
  bench.property->Button4->click();
  EXPECT_FALSE(bench.panels.exists());
  EXPECT_FALSE(bench.settings.ModeChgFlg);
}

} // namespace
