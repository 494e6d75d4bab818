/*
 * Drives the drop panel and its controller through real Qt events against recording fakes,
 * checking layout, hints, hover and drop reports, deferred freeing and stored place and size. The
 * fixture shares one settings object, a memory store, a drop port, a hooked user port and a fixed
 * screen between every panel it builds. shownPanel lays each panel out, shows it and keeps a
 * QPointer to it, so TearDown can free whatever has not already freed itself. The urls and drag
 * helpers build URL data and send drag events, reporting only whether the panel took the drag as a
 * copy. Tests change settings between steps, so any panel built later sees those changes.
 */
#include "DesktopFakes.h"
#include "DrawnAsText.h"
#include "DropPanelControl.h"
#include "DropZone.h"
#include "IniPanelStore.h"
#include "QtPrinters.h"
#include "RecordingUserPort.h"
#include "TFDropFrm.h"
#include "TempDir.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A user whose message boxes let something else happen while they are open.
class HookedUserPort : public RecordingUserPort {
public:
  // Runs after the text is recorded, standing in for whatever the user does while the box is open,
  // such as closing the panel.
  std::function<void()> onMessage;
  void message(const QString& text) override {
    RecordingUserPort::message(text);
    if (onMessage)
      onMessage();
  }
};

class DropPanelTest : public ::testing::Test {
protected:
  void SetUp() override {
    ensureApplication();
    // Entry 0 is the empty choice. With HDCmbBx[0] = 1, zone 1 is expected to show entry 1 as its
    // caption.
    settings.HdrList = {QStringLiteral("（なし）"), QStringLiteral("「秘」")};
    // SlotList keeps the full list, so tests that shorten HdrList can restore it from here.
    settings.SlotList = settings.HdrList;
    settings.HDCmbBx[0] = 1;
    settings.FTCmbBx1 = 2;
    settings.FTCmbBx2 = QStringLiteral("_yymmdd");
    store.geometry.Height = 245; // a zone container 240 high
  }
  void TearDown() override {
    // Panels that freed themselves have already nulled their QPointer, and deleting a null pointer
    // does nothing, so nothing is freed twice.
    control.closePanel();
    for (const QPointer<TFDropFrm>& p : made)
      delete p.data();
  }

  void enable(std::initializer_list<int> zones) {
    // Zones are numbered from 1 and flags from 0. at() checks the index, so a bad zone number
    // fails loudly instead of writing past the end.
    for (int z : zones)
      settings.FldChkBx.at(z - 1) = true;
  }
  TFDropFrm* shownPanel() {
    // The layout pass reports how many zones it showed through zoneCount, which the layout test
    // reads back.
    auto* panel = new TFDropFrm({settings, store, drops, user, screen.environment(), zoneCount});
    made << panel;
    panel->applySpacing();
    panel->showPanel();
    return panel;
  }
  QPoint centreOf(TFDropFrm* panel, int zone) const {
    // Zone geometry is relative to the container, so adding the container's position gives a point
    // in panel coordinates that drag events can use.
    return panel->zone(zone)->geometry().center() + panel->container()->pos();
  }

  TDropSettings settings;
  MemoryPanelStore store;
  RecordingDropPort drops;
  HookedUserPort user;
  FixedScreen screen;
  int zoneCount = 0;
  // Members are built in declaration order, so everything the control is given already exists when
  // it is constructed.
  DropPanelControl control{settings, store, drops, user, screen.environment()};
  // QPointer goes null when a panel is deleted, which keeps TearDown from freeing it a second
  // time.
  QList<QPointer<TFDropFrm>> made;
};

QMimeData* urls(const QStringList& list) {
  auto* mime = new QMimeData;
  QList<QUrl> urls;
  for (const QString& u : list)
    urls << (u.startsWith(QLatin1Char('/')) ? QUrl::fromLocalFile(u) : QUrl(u));
  mime->setUrls(urls);
  return mime;
}

// Sends enter (or move) and answers whether the panel took it as a copy.
bool drag(TFDropFrm* panel, QEvent::Type type, const QPoint& at, QMimeData* mime,
          Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction) {
  if (type == QEvent::DragEnter) {
    QDragEnterEvent e(at, actions, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &e);
    // Acceptance alone is not enough: the panel must also choose CopyAction. The mime data stays
    // owned by the caller.
    return e.isAccepted() && e.dropAction() == Qt::CopyAction;
  }
  if (type == QEvent::DragMove) {
    QDragMoveEvent e(at, actions, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &e);
    return e.isAccepted() && e.dropAction() == Qt::CopyAction;
  }
  QDropEvent e(at, actions, mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(panel, &e);
  return e.isAccepted() && e.dropAction() == Qt::CopyAction;
}

TEST_F(DropPanelTest, LayoutPassStacksTheEnabledZonesAndSharesTheHeight) {
  enable({1, 7, 9});
  struct Row {
    double dpi;
    int margin, bottom, height, zone9Points;
  };
  // Each zone takes margin + height + bottom: 2+77+1 = 80 at 96 dpi and 4+74+2 = 80 at 192 dpi.
  // Three zones therefore fill the 240-high container, and zone 7 starts at 80+2 = 82.
  for (const Row& r : {Row{96, 2, 1, 77, 8}, Row{192, 4, 2, 74, 9}}) {
    screen.dpi = r.dpi;
    TFDropFrm* panel = shownPanel();
    ASSERT_EQ(zoneCount, 3);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->container()->height(), 240);
    const int step = r.margin + r.height + r.bottom;
    EXPECT_EQ(panel->zone(1)->geometry(),
              QRect(r.margin, r.margin, panel->container()->width() - 2 * r.margin, r.height));
    EXPECT_EQ(panel->zone(7)->y(), step + r.margin);
    EXPECT_EQ(panel->zone(9)->y(), 2 * step + r.margin);
    // Zone 2 was never enabled, so it stays hidden and takes no share of the height.
    EXPECT_TRUE(panel->zone(2)->isHidden());
    EXPECT_EQ(panel->zone(1)->text(), QStringLiteral("「秘」"));
    EXPECT_EQ(panel->zone(7)->text(), QStringLiteral("RF:3字削除"));
    EXPECT_TRUE(panel->zone(7)->toolTipText().contains(u"RF: は右側"));
    settings.Copy_Flg = true; // the tooltip says what a drop does now
    EXPECT_TRUE(panel->zone(1)->toolTipText().contains(u"コピー"));
    settings.Copy_Flg = false;
    EXPECT_EQ(panel->zone(9)->font().pointSize(), r.zone9Points) << r.dpi;
    EXPECT_EQ(panel->zone(1)->font().pointSize(), 11);
    // Opacity is stored as a 0–255 value, here 230.
    EXPECT_NEAR(panel->windowOpacity(), 230 / 255.0, 0.01);
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Tessalyパネル~RN/RNmode~"));
    EXPECT_EQ(panel->zone(1)->color(), QColor(226, 240, 208));
    EXPECT_EQ(panel->zone(9)->color(), QColor(250, 240, 246));
    panel->close();
  }
  EXPECT_TRUE(user.messages.isEmpty());
}

TEST_F(DropPanelTest, CaptionsFromTheListsAreDrawnAsText) {
  // The caption carries markup; drawnAsText checks that it is shown literally and not rendered as
  // rich text.
  settings.HdrList = {QStringLiteral("（なし）"), QStringLiteral("<b>秘</b>")};
  settings.SlotList = settings.HdrList;
  enable({1});
  TFDropFrm* panel = shownPanel();
  EXPECT_EQ(panel->zone(1)->text(), QStringLiteral("<b>秘</b>"));
  EXPECT_TRUE(drawnAsText(*panel->zone(1)));
}

TEST_F(DropPanelTest, HintsAndTheSelfCloseWhenNothingIsShown) {
  struct Row {
    const char* name;
    QList<int> zones;
    int listSize;
    const char16_t* hint;
    bool stays;
  };
  // A one-entry list shows the list hint, while nothing enabled closes the panel. The property
  // zone alone keeps the panel open but still hints.
  const Row rows[] = {
      {"only the property zone, short list", {8}, 1, u"【Headerリスト】", true},
      {"nothing enabled, short list", {}, 1, u"【Headerリスト】", false},
      {"nothing enabled", {}, 2, u"【Header 選択】", false},
      {"a header zone", {1}, 2, nullptr, true},
  };
  for (const Row& r : rows) {
    // Settings are shared across rows, so every flag is cleared before each row enables its own
    // zones.
    settings.FldChkBx.fill(false);
    for (int z : r.zones)
      settings.FldChkBx.at(z - 1) = true;
    settings.HdrList = settings.SlotList.mid(0, r.listSize);
    user.messages.clear();
    QPointer<TFDropFrm> panel = shownPanel();
    // A panel that closes itself is freed through deferred deletion, so posted deletions are run
    // before the QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(!panel.isNull() && panel->isVisible(), r.stays) << r.name;
    if (r.hint) {
      ASSERT_EQ(user.messages.size(), 1) << r.name;
      EXPECT_TRUE(user.messages.first().startsWith(QString::fromUtf16(r.hint))) << r.name;
    } else {
      EXPECT_TRUE(user.messages.isEmpty()) << r.name;
    }
    if (panel)
      panel->close();
  }
}

TEST_F(DropPanelTest, HoverHighlightsAndReportsZonesAndTheBackground) {
  enable({1, 7});
  TFDropFrm* panel = shownPanel();
  // Clears whatever showing the panel reported, so only the drag's events are compared.
  drops.events.clear();
  std::unique_ptr<QMimeData> mime(urls({QStringLiteral("/tmp/a.txt")}));

  ASSERT_TRUE(drag(panel, QEvent::DragEnter, centreOf(panel, 1), mime.get()));
  EXPECT_EQ(panel->zone(1)->color(), QColor(254, 243, 194));
  // Two pixels below zone 1's bottom edge lies the gap between zones, which zoneAt reports as 0.
  const QPoint gap(centreOf(panel, 1).x(),
                   panel->container()->y() + panel->zone(1)->geometry().bottom() + 2);
  ASSERT_EQ(panel->zoneAt(gap), 0);
  ASSERT_TRUE(drag(panel, QEvent::DragMove, gap, mime.get()));
  EXPECT_EQ(panel->zone(1)->color(), QColor(226, 240, 208));
  ASSERT_TRUE(drag(panel, QEvent::DragMove, centreOf(panel, 7), mime.get()));
  QDragLeaveEvent leave;
  QApplication::sendEvent(panel, &leave);
  EXPECT_EQ(panel->zone(7)->color(), QColor(214, 228, 228));

  // Moving from a zone into the gap reports that zone's leave before "background in". Entering a
  // zone ends the background first, and the final leave event closes zone 7 and then the
  // background.
  EXPECT_EQ(drops.events,
            QStringList({QStringLiteral("enter 1"), QStringLiteral("leave 1"),
                         QStringLiteral("background in"), QStringLiteral("background out"),
                         QStringLiteral("enter 7"), QStringLiteral("leave 7"),
                         QStringLiteral("background in"), QStringLiteral("background out")}));
}

TEST_F(DropPanelTest, DropsOnlyLocalFilesAsACopyInTheirOrder) {
  enable({1});
  TFDropFrm* panel = shownPanel();
  const QPoint at = centreOf(panel, 1);

  std::unique_ptr<QMimeData> moveOnly(urls({QStringLiteral("/tmp/a")}));
  // A source that offers only a move has no copy to give, so the enter is refused.
  EXPECT_FALSE(drag(panel, QEvent::DragEnter, at, moveOnly.get(), Qt::MoveAction));
  std::unique_ptr<QMimeData> remote(urls({QStringLiteral("https://example.org/x")}));
  // A URL that is not a file URL is refused at enter.
  EXPECT_FALSE(drag(panel, QEvent::DragEnter, at, remote.get()));

  drops.events.clear();
  // A file URL naming another machine, a name that no file system can hold,
  // or one that is not UTF-8 must not be read as some other local path.
  std::unique_ptr<QMimeData> mixed(
      urls({QStringLiteral("/tmp/b.txt"), QStringLiteral("https://example.org/x"),
            QStringLiteral("/tmp/folder/"), QStringLiteral("file://elsewhere.example/tmp/c.txt"),
            QStringLiteral("file://localhost/tmp/d.txt"), QStringLiteral("file:///tmp/e%00/f.txt"),
            QStringLiteral("file:g.txt"), QStringLiteral("file:///tmp/h%FF.txt"),
            QStringLiteral("file:///tmp/%E7%A7%98%20i.txt"), QStringLiteral("/tmp/a.txt")}));
  ASSERT_TRUE(drag(panel, QEvent::DragEnter, at, mixed.get()));
  ASSERT_TRUE(drag(panel, QEvent::Drop, at, mixed.get()));
  // Names reach the port joined by '|', in the order they were dropped. The folder loses its
  // trailing slash, localhost counts as local, and escapes that form UTF-8 are decoded. Every
  // other entry is left out.
  EXPECT_EQ(drops.events,
            QStringList({QStringLiteral("enter 1"),
                         QStringLiteral("drop /tmp/b.txt|/tmp/folder|/tmp/d.txt|/tmp/秘 i.txt|"
                                        "/tmp/a.txt")}));
  // After the drop, zone 1 returns to its resting colour.
  EXPECT_EQ(panel->zone(1)->color(), QColor(226, 240, 208));
  // The name that is not UTF-8 is named to the user as its bytes.
  EXPECT_EQ(user.errors,
            QStringList{QStringLiteral("名前が UTF-8 ではないため、次の項目は処理しませんでした。"
                                       "\r\n/tmp/h%FF.txt")});
}

TEST_F(DropPanelTest, ADropOfNamesThatAreNotUtf8IsTakenOnlyToTellTheUser) {
  enable({1});
  // LangNum 1 selects the English texts checked below.
  settings.LangNum = 1;
  TFDropFrm* panel = shownPanel();
  const QPoint at = centreOf(panel, 1);
  std::unique_ptr<QMimeData> mime(
      urls({QStringLiteral("file:///tmp/a%FE.txt"), QStringLiteral("file:///tmp/%C3%28/b")}));
  ASSERT_TRUE(drag(panel, QEvent::DragEnter, at, mime.get()));
  ASSERT_TRUE(drag(panel, QEvent::Drop, at, mime.get()));
  // Every name fails, so the port records no drop, only "reset" and the enter. The drop is still
  // accepted so the user can be told.
  EXPECT_EQ(drops.events, (QStringList{QStringLiteral("reset"), QStringLiteral("enter 1")}));
  EXPECT_EQ(user.errors,
            QStringList{QStringLiteral("These items were left alone: their names are not valid "
                                       "UTF-8.\r\n/tmp/a%FE.txt\r\n/tmp/%C3%28/b")});
}

TEST_F(DropPanelTest, ADropArrivingDuringALongOneWaitsForItWithItsOwnZone) {
  enable({1, 9});
  TFDropFrm* panel = shownPanel();
  std::unique_ptr<QMimeData> first(urls({QStringLiteral("/tmp/a")}));
  std::unique_ptr<QMimeData> second(urls({QStringLiteral("/tmp/b")}));
  bool nested = false;
  // The nested flag makes only the outer drop start a second one. Without it, the inner drop would
  // recurse through this callback.
  drops.onDrop = [&](const QStringList&) {
    if (nested)
      return;
    nested = true;
    // While the first drop is still working, the user drags onto zone 9.
    EXPECT_TRUE(panel->isBusy());
    drag(panel, QEvent::DragEnter, centreOf(panel, 9), second.get());
    drag(panel, QEvent::Drop, centreOf(panel, 9), second.get());
    drops.events << QStringLiteral("first drop ends");
  };
  drops.events.clear();
  drag(panel, QEvent::DragEnter, centreOf(panel, 1), first.get());
  drag(panel, QEvent::Drop, centreOf(panel, 1), first.get());
  // The second drop's enter and drop are recorded only after the first drop ends, and it still
  // goes to zone 9, not the zone of the first drop.
  EXPECT_EQ(drops.events, QStringList({QStringLiteral("enter 1"), QStringLiteral("drop /tmp/a"),
                                       QStringLiteral("first drop ends"), QStringLiteral("enter 9"),
                                       QStringLiteral("drop /tmp/b")}));
  // Busy clears once both drops have finished.
  EXPECT_FALSE(panel->isBusy());
}

// A message box, a drop or the popup menu lets events run; one of them may
// close the panel (the panel action, a settings edit, a second start). The
// panel is gone for the program at once, but its object stays until the
// work that let events run has returned into it.
TEST_F(DropPanelTest, APanelClosedWhileItsOwnWorkLetsEventsRunIsFreedAfterThatWork) {
  struct Row {
    const char* name;
    std::function<void(const std::function<void()>&)> run;
  };
  QMenu menu;
  const Row rows[] = {
      {"the hint of the layout pass",
       [&](const std::function<void()>& meanwhile) {
         // A one-entry list makes the layout pass show its hint during toggle, and that message is
         // where the panel gets closed.
         settings.HdrList = settings.HdrList.mid(0, 1);
         user.onMessage = meanwhile;
         control.toggle();
       }},
      {"a drop",
       [&](const std::function<void()>& meanwhile) {
         control.toggle();
         TFDropFrm* panel = control.panel();
         // Closes the panel from inside the drop port's handling of the drop.
         drops.onDrop = [meanwhile](const QStringList&) { meanwhile(); };
         std::unique_ptr<QMimeData> mime(urls({QStringLiteral("/tmp/a")}));
         drag(panel, QEvent::DragEnter, centreOf(panel, 1), mime.get());
         drag(panel, QEvent::Drop, centreOf(panel, 1), mime.get());
       }},
      {"the popup menu",
       [&](const std::function<void()>& meanwhile) {
         control.setPopupMenu(&menu);
         control.toggle();
         // A zero timer fires once the menu's own event loop runs. It closes the panel there and
         // then closes the menu, so the context menu event can return.
         QTimer::singleShot(0, &menu, [&menu, meanwhile] {
           meanwhile();
           menu.close();
         });
         QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), QPoint(60, 60));
         QApplication::sendEvent(control.panel(), &event);
       }},
  };
  enable({1});
  for (const Row& r : rows) {
    settings.HdrList = settings.SlotList;
    user.onMessage = nullptr;
    drops.onDrop = nullptr;
    QPointer<TFDropFrm> panel;
    bool aliveMeanwhile = false;
    // Inside the work, the panel is closed and posted deletions are run at once. The object must
    // survive this, because the work is still running in it.
    r.run([&] {
      panel = control.panel();
      control.closePanel();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      aliveMeanwhile = !panel.isNull();
    });
    EXPECT_TRUE(aliveMeanwhile) << r.name;
    EXPECT_FALSE(control.exists()) << r.name;
    EXPECT_TRUE(panel && !panel->isVisible()) << r.name;
    // Once the work has returned, the deletion it held back goes through.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(panel.isNull()) << r.name;
  }
}

TEST_F(DropPanelTest, TransparentModeRaisesZonesAndLetsTheGapsThrough) {
  enable({1, 7});
  settings.FormTPMode = true;
  TFDropFrm* panel = shownPanel();
  const QPoint gap(centreOf(panel, 1).x(),
                   panel->container()->y() + panel->zone(1)->geometry().bottom() + 2);
  EXPECT_TRUE(panel->zone(1)->isRaised());
  // In transparent mode the window mask covers the zones, so clicks in the gaps go to what lies
  // behind the panel.
  EXPECT_TRUE(panel->mask().contains(centreOf(panel, 1)));
  EXPECT_FALSE(panel->mask().contains(gap));

  settings.FormTPMode = false;
  // Switching the mode off restores flat zones and clears the mask entirely.
  panel->applyTransparentMode(false);
  EXPECT_FALSE(panel->zone(1)->isRaised());
  EXPECT_TRUE(panel->mask().isEmpty());
}

TEST_F(DropPanelTest, PlaceAndSizeAreStoredUnlessFixed) {
  enable({1});
  struct Row {
    bool fixedPos, fixedSize;
    QStringList writes;
  };
  // Each write names what was saved. "trns" is saved every time, and a fixed position or size
  // leaves its part out.
  const Row rows[] = {
      {false, false, {QStringLiteral("position size trns")}},
      {true, false, {QStringLiteral("size trns")}},
      {false, true, {QStringLiteral("position trns")}},
  };
  for (const Row& r : rows) {
    settings.BoxPos_Flg = r.fixedPos;
    settings.BoxSize_Flg = r.fixedSize;
    TFDropFrm* panel = shownPanel();
    panel->move(300, 400);
    panel->resize(160, 250);
    store.writes.clear();
    panel->close();
    EXPECT_EQ(store.writes, r.writes);
    EXPECT_EQ(store.geometry.Left == 300, !r.fixedPos);
    EXPECT_EQ(store.geometry.Width == 160, !r.fixedSize);
    // Closing wrote to the shared store, so the geometry is reset before the next row.
    store.geometry = {50, 50, 150, 245};
  }
}

TEST_F(DropPanelTest, APlaceThatCannotBeStoredIsReported) {
  TempDir dir;
  settings.LangNum = 1;
  // The file sits in a folder that does not exist, so saving on close fails.
  settings.IniFilePath = dir.file(QStringLiteral("gone/tessaly.ini"));
  IniPanelStore ini(settings);
  enable({1});
  // Built by hand so it uses the ini store, not the memory store.
  auto* panel = new TFDropFrm({settings, ini, drops, user, screen.environment(), zoneCount});
  made << panel;
  panel->showPanel();
  panel->close();
  ASSERT_EQ(user.errors.size(), 1);
  EXPECT_TRUE(user.errors.first().startsWith(QStringLiteral("Could not save the settings file: ") +
                                             settings.IniFilePath))
      << user.errors.first().toStdString();
}

TEST_F(DropPanelTest, PanelOpensOnTheScreenAndFollowsMonitorChanges) {
  enable({1});
  // Left 3000 is off a 1920-wide screen. The panel opens at 1920 - 150 = 1770, and height 30 is
  // below the minimum.
  store.geometry = {3000, 50, 150, 30};
  control.toggle();
  ASSERT_TRUE(control.exists());
  TFDropFrm* panel = control.panel();
  EXPECT_EQ(panel->pos(), QPoint(1770, 50));
  EXPECT_EQ(panel->height(), 50); // raised to the smallest height

  // A second monitor brings the stored place back on screen, and loses it again.
  *screen.size = QSize(3840, 1080);
  // The stored place is kept apart from the shown one, so widening the screen to 3840 moves the
  // panel back to x 3000.
  control.followScreen();
  EXPECT_EQ(panel->x(), 3000);
  *screen.size = QSize(1920, 1080);
  control.followScreen();
  EXPECT_EQ(panel->x(), 1770);

  control.toggle();
  EXPECT_FALSE(control.exists());
  // Closing stores the place that was shown, 1770, not the place that was first stored.
  EXPECT_EQ(store.geometry.Left, 1770);

  control.toggle(true); // at the origin
  EXPECT_EQ(control.panel()->pos(), QPoint(100, 100));
  control.closePanel();
  EXPECT_EQ(QPoint(store.geometry.Left, store.geometry.Top), QPoint(100, 100));
}

} // namespace
