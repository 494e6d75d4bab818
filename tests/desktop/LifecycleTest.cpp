/*
 * Tests of the main settings window across start-up, hiding, minimizing, closing and the end of a
 * session. They use WindowFakes, whose store records each save as a label such as "close", "hide"
 * or "flag N=V", and whose question and user ports record what was asked or shown. start() builds
 * a window whose load copies `stored`, connects programEnded to a flag and calls startUp. Each
 * test then drives actions and checks visibility, check marks, whether the drop panel exists, and
 * what was saved or asked. A second fixture does the same over the real ini stores in a temporary
 * home. The last group sends real drag and drop events to the panel and checks the files on disk.
 */
#include "DesktopFakes.h"
#include "DropDispatcher.h"
#include "DropPanelControl.h"
#include "DropZone.h"
#include "DrpActions.h"
#include "IniAppStore.h"
#include "IniPanelStore.h"
#include "PropertyTab.h"
#include "QtPrinters.h"
#include "ReadOnlyFolder.h"
#include "RecordingUserPort.h"
#include "TFDropFrm.h"
#include "TFrmDrpMain.h"
#include "TempDir.h"

#include <QAction>
#include <QCheckBox>
#include <QDropEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QSlider>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using Answer = QuestionPort::Answer;

class LifecycleTest : public ::testing::Test, protected WindowFakes {
protected:
  // Header index 1 is selected for the first zone. A drop on zone 1 later renames files with that
  // header as a prefix followed by "_".
  void SetUp() override {
    ensureApplication();
    stored.HdrList = {QStringLiteral("（なし）"), QStringLiteral("「秘」")};
    stored.SlotList = stored.HdrList;
    stored.HDCmbBx[0] = 1;
    // The hook copies whatever `stored` holds at load time, so changes a row makes before start()
    // reach the new window.
    store.onLoad = [this](TDropSettings& s) { s = stored; };
  }

  std::unique_ptr<TFrmDrpMain> start() {
    // The tray query reads trayAvailable when the window asks for it, so a row can set it before
    // calling start().
    auto window = std::make_unique<TFrmDrpMain>(services([this] { return trayAvailable; }));
    QObject::connect(window.get(), &TFrmDrpMain::programEnded, [this] { ended = true; });
    window->startUp();
    return window;
  }
  // A panel at start needs both DBox_Flg and a ticked zone. The "property zone does not count" row
  // shows that index 7 alone is not enough.
  void withPanelAtStart() {
    stored.FldChkBx[0] = true;
    stored.DBox_Flg = true;
  }
  // panel() is only dereferenced after exists() confirms there is one.
  static bool panelShown(const TFrmDrpMain& w) {
    return w.panels().exists() && w.panels().panel()->isVisible();
  }

  TDropSettings stored; // what the ini holds
  bool trayAvailable = true;
  bool ended = false;
};

// icon asks for a start in the tray and tray says whether one is available. With a tray and a
// panel the window starts hidden. Without a panel, or without a tray, it starts shown but
// minimized, so it stays reachable. FDropWShow's check follows whether the panel is shown.
TEST_F(LifecycleTest, StartUpShowsWhatTheSettingsAskFor) {
  struct Row {
    const char* name;
    bool icon, dbox, zone1, zone8Only, tray;
    bool windowVisible, windowMinimized, normalChecked, panel;
  };
  const Row rows[] = {
      {"defaults", false, false, false, false, true, true, false, true, false},
      {"panel at start", false, true, true, false, true, true, false, true, true},
      {"tray with panel", true, true, true, false, true, false, false, false, true},
      {"tray without zone", true, false, false, false, true, true, true, false, false},
      {"tray missing", true, true, true, false, false, true, true, false, true},
      {"property zone does not count", false, true, false, true, true, true, false, true, false},
  };
  for (const Row& r : rows) {
    stored.ICON_Flg = r.icon;
    stored.DBox_Flg = r.dbox;
    // `stored` lives across rows, so every zone tick is cleared before the row sets its own.
    stored.FldChkBx.fill(false);
    stored.FldChkBx[0] = r.zone1;
    stored.FldChkBx[7] = r.zone8Only;
    trayAvailable = r.tray;
    auto w = start();
    EXPECT_EQ(w->isVisible(), r.windowVisible) << r.name;
    EXPECT_EQ(w->isMinimized(), r.windowMinimized) << r.name;
    EXPECT_EQ(w->actions().NormalFrm->isChecked(), r.normalChecked) << r.name;
    EXPECT_EQ(panelShown(*w), r.panel) << r.name;
    EXPECT_EQ(w->actions().FDropWShow->isChecked(), r.panel) << r.name;
  }
}

// Closing with both windows shown asks once. Yes ends the program and saves "close". No hides only
// the settings window and saves "hide" only after an edit. Dismissing leaves everything shown and
// saves nothing.
TEST_F(LifecycleTest, CloseQuestionWhileBothWindowsAreShown) {
  withPanelAtStart();
  struct Row {
    const char* name;
    Answer answer;
    bool edited;
    bool ends, windowVisible, panel;
    QStringList saves;
  };
  const Row rows[] = {
      {"yes", Answer::Yes, false, true, false, false, {QStringLiteral("close")}},
      {"no", Answer::No, false, false, false, true, {}},
      {"no after an edit", Answer::No, true, false, false, true, {QStringLiteral("hide")}},
      {"dismissed", Answer::Other, false, false, true, true, {}},
  };
  for (const Row& r : rows) {
    ended = false;
    store.saves.clear();
    auto w = start();
    // Set after start(), once the settings are loaded, to stand for an edit made while the window
    // is open.
    settings.ModeChgFlg = r.edited;
    question.answers = {r.answer};
    question.asked.clear();
    w->close();
    EXPECT_EQ(question.asked,
              QStringList(QStringLiteral("プログラムを終了しますか？\r\nはい(Y):プログラムの終了 / "
                                         "いいえ(N):設定画面を閉じる")))
        << r.name;
    EXPECT_EQ(ended, r.ends) << r.name;
    EXPECT_EQ(w->isVisible(), r.windowVisible) << r.name;
    EXPECT_EQ(w->actions().NormalFrm->isChecked(), r.windowVisible) << r.name;
    EXPECT_EQ(panelShown(*w), r.panel) << r.name;
    EXPECT_EQ(store.saves, r.saves) << r.name;
  }
}

TEST_F(LifecycleTest, ClosingAsksNothingWhenAWindowIsMissingOrTheConfigurationIsNotOurs) {
  withPanelAtStart();
  // LangNum 1 is set so that any question would be the English one; none must be asked.
  stored.LangNum = 1;

  // Exit from the tray menu while the settings window is hidden.
  auto hidden = start();
  hidden->NormalFrmExecute();
  ASSERT_FALSE(hidden->isVisible());
  // The last entry of the tray popup menu is the exit command.
  hidden->actions().PopupActionBar3()->actions().last()->trigger();
  EXPECT_TRUE(ended);
  EXPECT_TRUE(question.asked.isEmpty());
  EXPECT_EQ(store.saves, QStringList(QStringLiteral("close")));

  // After a switch to another configuration nothing is asked or saved.
  ended = false;
  store.saves.clear();
  auto foreign = start();
  // Clearing common_ConfigFlg stands for a switch to another configuration: ending then saves
  // nothing.
  settings.common_ConfigFlg = false;
  foreign->PrgExitExecute();
  EXPECT_TRUE(ended);
  EXPECT_TRUE(question.asked.isEmpty());
  EXPECT_TRUE(store.saves.isEmpty());
}

// A logout or SIGTERM while both windows are shown: saved once, nothing
// asked, also when the request comes again during the save or after a close.
TEST_F(LifecycleTest, TheEndOfTheSessionSavesOnceWithoutTheQuestion) {
  // The second endSession must be ignored, so only one "close" save appears and the panel is gone.
  withPanelAtStart();
  auto w = start();
  w->endSession();
  w->endSession();
  EXPECT_TRUE(ended);
  EXPECT_TRUE(question.asked.isEmpty());
  EXPECT_EQ(store.saves, QStringList(QStringLiteral("close")));
  EXPECT_FALSE(panelShown(*w));

  store.saves.clear();
  auto closed = start();
  question.answers = {Answer::Yes};
  closed->close();
  // The program already ended and saved through a Yes answer, so this later endSession adds no
  // second save.
  closed->endSession();
  EXPECT_EQ(store.saves, QStringList(QStringLiteral("close")));
}

// The store's failure text reaches the user unchanged as an error, and the program ends anyway.
TEST_F(LifecycleTest, EnglishQuestionAndAFailedSaveStillEnds) {
  withPanelAtStart();
  stored.LangNum = 1;
  store.failure = QStringLiteral("Could not write /x/tessaly.ini");
  auto w = start();
  question.answers = {Answer::Yes};
  w->close();
  EXPECT_EQ(question.asked, QStringList(QStringLiteral(
                                "Do you want to exit the program?\r\nYes(Y):Exiting the program / "
                                "No(N):Close the Window")));
  EXPECT_EQ(user.errors, QStringList(store.failure));
  EXPECT_TRUE(ended);
}

// NormalFrmExecute toggles the settings window. A hide with no edit saves nothing; a hide after
// ModeChgFlg was set saves "hide". Showing the window again clears ModeChgFlg.
TEST_F(LifecycleTest, HidingSavesOnlyAfterAnEditAndShowingForgetsTheEdit) {
  auto w = start();
  w->NormalFrmExecute();
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(store.saves.isEmpty());

  w->NormalFrmExecute();
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->actions().NormalFrm->isChecked());
  settings.ModeChgFlg = true;
  w->NormalFrmExecute();
  EXPECT_EQ(store.saves, QStringList(QStringLiteral("hide")));
  w->NormalFrmExecute();
  EXPECT_FALSE(settings.ModeChgFlg);
}

// The toggles save as "flag N=V", with 1 stay-on-top, 2 sizeable and 3 transparent mode, as these
// checks show. The file-menu entry for transparent mode is looked up by its text and is checked
// together with FrmTPMode. Both must be disabled, like FrmSizeable, while no panel exists.
TEST_F(LifecycleTest, ModeTogglesWriteTheirFlagAtOnceAndReachThePanel) {
  auto w = start();
  DrpActions& a = w->actions();
  const QList<QAction*> fileEntries = a.fileMenu()->actions();
  const auto entry = [&fileEntries](const char16_t* text) {
    for (QAction* e : fileEntries) {
      if (e->text() == QString::fromUtf16(text))
        return e;
    }
    return static_cast<QAction*>(nullptr);
  };
  QAction* tpEntry = entry(u"Dropパネル 透過表示モード(&P)");
  ASSERT_NE(tpEntry, nullptr);
  EXPECT_FALSE(a.FrmSizeable->isEnabled());
  EXPECT_FALSE(tpEntry->isEnabled());

  // StayONTop starts checked, so the first trigger turns it off and saves "flag 1=0".
  a.StayONTop->trigger();
  EXPECT_EQ(store.saves, QStringList(QStringLiteral("flag 1=0")));
  EXPECT_FALSE(a.StayONTop->isChecked());
  EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

  stored.FldChkBx[0] = true;
  settings.FldChkBx[0] = true;
  // The new panel takes the current stay-on-top state (off) and is frameless until sizeable is
  // switched on.
  a.FDropWShow->trigger();
  ASSERT_TRUE(w->panels().exists());
  EXPECT_TRUE(tpEntry->isEnabled());
  TFDropFrm* panel = w->panels().panel();
  EXPECT_FALSE(panel->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(panel->windowFlags().testFlag(Qt::FramelessWindowHint));

  store.saves.clear();
  panelStore.writes.clear();
  // Sizeable gives the panel a frame, and transparent mode raises zone 1. Neither toggle goes
  // through the panel store, which is why panelStore.writes must stay empty.
  a.FrmSizeable->trigger();
  tpEntry->trigger();
  EXPECT_EQ(store.saves, QStringList({QStringLiteral("flag 2=1"), QStringLiteral("flag 3=1")}));
  EXPECT_FALSE(panel->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(panel->zone(1)->isRaised());
  EXPECT_TRUE(a.FrmTPMode->isChecked());
  EXPECT_TRUE(tpEntry->isChecked());
  a.StayONTop->trigger();
  EXPECT_EQ(store.saves.last(), QStringLiteral("flag 1=1"));
  EXPECT_TRUE(panel->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(panelStore.writes.isEmpty()) << "a mode toggle writes its own flag and nothing else";

  // Turning transparent mode off lowers the zone again and puts opacity back to fully opaque.
  tpEntry->trigger();
  EXPECT_EQ(store.saves.last(), QStringLiteral("flag 3=0"));
  EXPECT_FALSE(panel->zone(1)->isRaised());
  EXPECT_DOUBLE_EQ(panel->windowOpacity(), 1.0);

  // Closing the panel disables both panel-only toggles again.
  a.FDropWShow->trigger();
  EXPECT_FALSE(w->panels().exists());
  EXPECT_FALSE(a.FrmSizeable->isEnabled());
  EXPECT_FALSE(tpEntry->isEnabled());
}

// For each tray state, minimizing to the tray closes the panel and unchecks NormalFrm. The window
// hides only when a tray exists. comeForward must restore it, un-minimize it and re-check
// NormalFrm either way.
TEST_F(LifecycleTest, MinimizingClosesThePanelAndFallsBackWithoutATray) {
  withPanelAtStart();
  for (bool tray : {true, false}) {
    trayAvailable = tray;
    auto w = start();
    ASSERT_TRUE(w->panels().exists());
    w->showMinimized();
    w->minimizeToTray();
    EXPECT_FALSE(w->panels().exists());
    EXPECT_FALSE(w->actions().NormalFrm->isChecked());
    EXPECT_EQ(w->isVisible(), !tray) << "a window must stay reachable without a tray";

    w->comeForward();
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isMinimized());
    EXPECT_TRUE(w->actions().NormalFrm->isChecked());
  }
}

// After a tray start, the first showing moves the window to the saved place. Left 1800 is pulled
// back to 1920 - 340 = 1580 so the window fits, while Top 200 stays. Later showings keep wherever
// the window was moved, here 30,40.
TEST_F(LifecycleTest, FirstShowingAfterATrayStartRestoresTheSavedPlaceOnce) {
  stored.ICON_Flg = true;
  stored.FldChkBx[0] = true;
  stored.Left = 1800; // pulled back so that the window fits the screen
  stored.Top = 200;
  auto w = start();
  ASSERT_FALSE(w->isVisible());
  w->move(10, 10);
  w->NormalFrmExecute();
  EXPECT_EQ(w->pos(), QPoint(1920 - 340, 200));
  w->NormalFrmExecute();
  w->move(30, 40);
  w->NormalFrmExecute();
  EXPECT_EQ(w->pos(), QPoint(30, 40));
}

} // namespace

namespace {

// The same window over the real ini file of a fresh per-user folder.
class IniLifecycleTest : public ::testing::Test {
protected:
  // The per-user folder is made under the temporary home. xdgConfigDirs points at a folder that
  // does not exist, so no common settings are found. exeDirPath ends with '/' because paths are
  // built onto it.
  void SetUp() override {
    ensureApplication();
    folder = home.mkdir(QStringLiteral("Orvanti/Brisken(x64)"));
    env.xdgConfigHome = home.path();
    env.xdgConfigDirs = home.file(QStringLiteral("nowhere"));
    env.home = home.path();
    env.exeDirPath = home.path() + QLatin1Char('/');
  }
  // Reads the ini file afresh on each call, so each check sees what has been written up to that
  // moment.
  QString ini() const {
    return QString::fromUtf8(home.read(QStringLiteral("Orvanti/Brisken(x64)/tessaly.ini")));
  }

  TempDir home;
  QString folder;
  DataFolders::Environment env;
  TDropSettings settings;
  RecordingUserPort user;
  QueuedQuestion question;
  FixedScreen screen;
};

// Each stay-on-top trigger writes FormStyle straight to the ini without writing a [Condition]
// section. Closing then writes the whole record: Left=200 from the move, and sections in the order
// [Window], [Condition], [FullColor].
TEST_F(IniLifecycleTest, TogglesReachTheIniFileAtOnceAndClosingWritesTheRecord) {
  IniAppStore store(env);
  IniPanelStore panelStore(settings);
  TFrmDrpMain w(testServices(settings, store, panelStore, user, question, screen.environment(),
                             [] { return true; }));
  w.startUp();
  EXPECT_EQ(settings.IniFilePath, folder + QStringLiteral("/tessaly.ini"));

  w.actions().StayONTop->trigger();
  EXPECT_TRUE(ini().contains(QStringLiteral("FormStyle=0")));
  w.actions().StayONTop->trigger();
  EXPECT_TRUE(ini().contains(QStringLiteral("FormStyle=1")));
  EXPECT_FALSE(ini().contains(QStringLiteral("[Condition]"))) << "only the flag is written";

  w.move(200, 210);
  w.close();
  const QString text = ini();
  EXPECT_TRUE(text.contains(QStringLiteral("Left=200")));
  EXPECT_LT(text.indexOf(QStringLiteral("[Window]")), text.indexOf(QStringLiteral("[Condition]")));
  EXPECT_LT(text.indexOf(QStringLiteral("[Condition]")),
            text.indexOf(QStringLiteral("[FullColor]")));
}

// Common settings an administrator set up and this user may not change:
// no save error at every hide and close, but one question, and then the
// user's own copy takes the changes.
TEST_F(IniLifecycleTest, ReadOnlyCommonSettingsBecomeTheUsersOwnAfterOneQuestion) {
  // The per-user folder is removed and the only settings sit in a read-only common folder with
  // Trns_Num=30. The store receives the user port so it can ask its question. After edits, a hide
  // and a close: no errors, exactly one question, and MyAppDataPath moves to the per-user folder.
  // That folder then holds FormStyle=0 and Trns_Num=80, while the common file keeps its bytes.
  QDir(folder).removeRecursively();
  env.xdgConfigDirs = home.file(QStringLiteral("xdg"));
  const QString common = home.file(QStringLiteral("xdg/Orvanti/Brisken(x64)"));
  home.write(QStringLiteral("xdg/Orvanti/Brisken(x64)/tessaly.ini"),
             "[Condition]\r\nTrns_Num=30\r\n");
  ReadOnlyFolder locked(common.toStdString());
  ASSERT_TRUE(locked.made());
  IniAppStore store(env, std::nullopt, &user);
  IniPanelStore panelStore(settings);
  TFrmDrpMain w(testServices(settings, store, panelStore, user, question, screen.environment(),
                             [] { return true; }));
  w.startUp();
  ASSERT_EQ(settings.MyAppDataPath, common);
  EXPECT_EQ(settings.Trns_Num, 30);

  w.actions().StayONTop->trigger();
  w.propertyTab()->TrackBar1->setValue(80);
  w.NormalFrmExecute();
  w.close();
  EXPECT_TRUE(user.errors.isEmpty()) << user.errors.join(u'|').toStdString();
  EXPECT_EQ(user.questions.size(), 1);
  EXPECT_EQ(settings.MyAppDataPath, folder);
  EXPECT_TRUE(ini().contains(QStringLiteral("FormStyle=0")));
  EXPECT_TRUE(ini().contains(QStringLiteral("Trns_Num=80")));
  EXPECT_EQ(home.read(QStringLiteral("xdg/Orvanti/Brisken(x64)/tessaly.ini")),
            "[Condition]\r\nTrns_Num=30\r\n");
}

// The transparency chosen with no panel open, then a panel: however the
// program is ended, the ini file comes out the same.
TEST_F(IniLifecycleTest, EveryWayOfEndingLeavesTheSameIniFile) {
  using Answer = QuestionPort::Answer;
  // The last tray menu entry is the exit command, as in LifecycleTest.
  const auto fromTray = [](TFrmDrpMain& w) {
    w.actions().PopupActionBar3()->actions().last()->trigger();
  };
  struct Row {
    const char* name;
    std::function<void(TFrmDrpMain&)> end;
  };
  // Each row ends the program in a different way, after the same edits and with a panel open.
  const Row rows[] = {
      {"tray, settings window hidden",
       [&](TFrmDrpMain& w) {
         w.NormalFrmExecute();
         fromTray(w);
       }},
      {"panel menu, settings window hidden",
       [](TFrmDrpMain& w) {
         w.NormalFrmExecute();
         w.actions().PopupMenu1()->actions().last()->trigger();
       }},
      {"close question, Yes",
       [this](TFrmDrpMain& w) {
         question.answers = {Answer::Yes};
         w.close();
       }},
      {"close question, No, then the tray",
       [&](TFrmDrpMain& w) {
         question.answers = {Answer::No};
         w.close();
         fromTray(w);
       }},
      {"panel closed first",
       [](TFrmDrpMain& w) {
         w.actions().FDropWShow->trigger();
         w.PrgExitExecute();
       }},
      {"minimized to the tray first",
       [&](TFrmDrpMain& w) {
         w.minimizeToTray();
         fromTray(w);
       }},
      {"end of the session, asking nothing", [](TFrmDrpMain& w) { w.endSession(); }},
  };
  QString first;
  // Every row starts from a deleted ini file, default settings and new stores, so the files of all
  // rows can be compared byte for byte.
  for (const Row& r : rows) {
    QFile::remove(folder + QStringLiteral("/tessaly.ini"));
    settings = TDropSettings();
    IniAppStore store(env);
    IniPanelStore panelStore(settings);
    TFrmDrpMain w(testServices(settings, store, panelStore, user, question, screen.environment(),
                               [] { return true; }));
    bool ended = false;
    QObject::connect(&w, &TFrmDrpMain::programEnded, [&ended] { ended = true; });
    w.startUp();
    // Zone 8 is ticked and the transparency set to 80 before the panel exists; then the panel is
    // opened.
    w.propertyTab()->FldChkBx8->click();
    w.propertyTab()->TrackBar1->setValue(80);
    w.actions().FDropWShow->trigger();
    ASSERT_TRUE(w.panels().exists()) << r.name;

    r.end(w);
    ASSERT_TRUE(ended) << r.name;
    const QString text = ini();
    // Newlines on both sides make sure the whole line is Trns_Num=80 and not a longer value.
    EXPECT_TRUE(text.contains(QStringLiteral("\nTrns_Num=80\n"))) << r.name;
    // The first row's file becomes the reference that every later row must match exactly.
    if (first.isEmpty())
      first = text;
    EXPECT_EQ(text, first) << r.name;
  }
  // The user port is shared by all rows, so no way of ending may have reported an error.
  EXPECT_TRUE(user.errors.isEmpty());
}

} // namespace

namespace {

// Two files dropped on zone 1 must be renamed with the header-1 prefix, with no message to the
// user. This holds even though the property report window is marked open and zone 9 is also shown.
TEST_F(LifecycleTest, ADropOnTheProgramsPanelRenamesTheFilesOnDisk) {
  TempDir files;
  const QString a = files.write(QStringLiteral("a.txt"));
  const QString b = files.write(QStringLiteral("b.txt"));
  withPanelAtStart();
  stored.FldChkBx[8] = true; // footer zone 9 shown too, not used
  auto w = start();
  TFDropFrm* panel = w->panels().panel();
  ASSERT_NE(panel, nullptr);
  // The zone's centre is in its parent's coordinates; adding the container's position gives a
  // point in the panel's coordinates, where the events are sent.
  const QPoint at = panel->zone(1)->geometry().center() + panel->container()->pos();
  // The services here hand out a RecordingPropertyCheck, so the cast gives access to its recording
  // fields.
  auto& property = static_cast<RecordingPropertyCheck&>(w->propertyCheck());
  property.windowOpen = true; // a report from an earlier drop

  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)});
  QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(panel, &enter);
  // The drag-enter event alone must already make the dispatcher pick zone 1.
  EXPECT_EQ(w->dispatcher().bxNo(), 1);
  QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(panel, &drop);

  EXPECT_EQ(files.entries(),
            QStringList({QStringLiteral("「秘」_a.txt"), QStringLiteral("「秘」_b.txt")}));
  EXPECT_TRUE(user.messages.isEmpty());
}

// While a drop lets events run, the settings window is hidden (the panel is
// built anew) and a file is dropped on the new panel: the first drop goes on
// with its own zone, the second one follows it with its zone.
TEST_F(LifecycleTest, ThePanelEndsWithTheWindow) {
  // A QPointer tracks the panel. Destroying the window must delete the panel at once, without an
  // event loop, whether the panel was still open or closed just before.
  withPanelAtStart();
  // Open at the end, or closed just before it, as a restart closes it: no
  // event loop runs here, as none runs after the program's window ends.
  for (const bool closedFirst : {false, true}) {
    auto w = start();
    const QPointer<TFDropFrm> panel = w->panels().panel();
    ASSERT_FALSE(panel.isNull());
    if (closedFirst)
      w->panels().closePanel();
    w.reset();
    EXPECT_TRUE(panel.isNull()) << "closed first: " << closedFirst
                                << ": the panel outlives the drop port and settings it uses";
  }
}

// Zone 8 is the property zone: its drop only checks files and renames none. While it checks,
// duringCheck toggles the settings window and drops c on zone 1 of the panel that exists then. The
// first drop must check both a and b as zone 8, and c must still be renamed by zone 1.
TEST_F(LifecycleTest, ADropOnAPanelBuiltAnewDuringALongDropWaitsForIt) {
  TempDir files;
  const QString a = files.write(QStringLiteral("a.txt"));
  const QString b = files.write(QStringLiteral("b.txt"));
  const QString c = files.write(QStringLiteral("c.txt"));
  withPanelAtStart();
  stored.FldChkBx[7] = true; // the property zone
  auto w = start();
  auto& property = static_cast<RecordingPropertyCheck&>(w->propertyCheck());
  // Sends a drag-enter and then a drop at the centre of the given zone, with the same coordinate
  // sum as above.
  const auto dropOn = [](TFDropFrm* panel, int zone, const QStringList& paths) {
    const QPoint at = panel->zone(zone)->geometry().center() + panel->container()->pos();
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& p : paths)
      urls << QUrl::fromLocalFile(p);
    mime.setUrls(urls);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &enter);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &drop);
  };
  property.duringCheck = [&] {
    w->NormalFrmExecute();
    ASSERT_TRUE(w->panels().exists());
    dropOn(w->panels().panel(), 1, {c});
  };
  dropOn(w->panels().panel(), 8, {a, b});
  EXPECT_EQ(property.checked, QStringList({QStringLiteral("8 ") + a, QStringLiteral("8 ") + b}));
  EXPECT_EQ(files.entries(), QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt"),
                                          QStringLiteral("「秘」_c.txt")}));
  // Flushes deletions that were posted with deleteLater during the drops before the window goes.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
