#include "DesktopFakes.h"
#include "DrawnAsText.h"
#include "DropJournal.h"
#include "DropPanelControl.h"
#include "DropZone.h"
#include "DrpActions.h"
#include "HistoryWindow.h"
#include "ScopedEnvironment.h"
#include "TFDropFrm.h"
#include "TFrmDrpMain.h"
#include "TempDir.h"

#include <QAction>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTranslator>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The settings window over a real journal of drops, its own trash and real
// files, with the panel's header zone 1 shown at start.
class JournalWindowTest : public ::testing::Test, protected WindowFakes {
protected:
  TempDir home;
  TempDir files;
  ScopedEnvironment environment;
  QStringList warnings;
  std::unique_ptr<DropJournal> journal;
  TDropSettings stored;

  void SetUp() override {
    ensureApplication();
    environment.set("HOME", home.mkdir(u"home"_s));
    environment.set("XDG_DATA_HOME", home.mkdir(u"data"_s));
    journal = journalAt(home.file(u"state/tessaly/journal.sqlite"_s));
    stored.HdrList = {u"（なし）"_s, u"「秘」"_s};
    stored.SlotList = stored.HdrList;
    stored.HDCmbBx[0] = 1;
    stored.FldChkBx[0] = true;
    stored.DBox_Flg = true;
    store.onLoad = [this](TDropSettings& s) { s = stored; };
  }

  std::unique_ptr<DropJournal> journalAt(const QString& file) {
    return std::make_unique<DropJournal>(file, DropSource::Panel,
                                         [this](const JournalWarning& w) { warnings << w.detail; });
  }

  std::unique_ptr<TFrmDrpMain> start() {
    DesktopServices s = services();
    s.journal = journal.get();
    auto window = std::make_unique<TFrmDrpMain>(s);
    window->startUp();
    return window;
  }

  // Drops the named files on zone 1 of the panel, as a file manager would.
  void drop(TFrmDrpMain& w, const QStringList& names) {
    TFDropFrm* panel = w.panels().panel();
    ASSERT_NE(panel, nullptr);
    const QPoint at = panel->zone(1)->geometry().center() + panel->container()->pos();
    QList<QUrl> urls;
    for (const QString& name : names)
      urls << QUrl::fromLocalFile(files.file(name));
    QMimeData mime;
    mime.setUrls(urls);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &enter);
    QDropEvent dropped(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &dropped);
  }

  static QAction* entry(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
      if (action->text() == text)
        return action;
    }
    return nullptr;
  }

  static QStringList rowTexts(const QTreeWidgetItem* row) {
    QStringList texts;
    for (int column = 0; column < row->columnCount(); ++column)
      texts << row->text(column);
    return texts;
  }
};

TEST_F(JournalWindowTest, UndoInTheTrayAndPanelMenusPutsTheNewestDropBack) {
  files.write(u"a.txt"_s, "alpha");
  files.write(u"b.txt"_s, "beta");
  auto w = start();
  drop(*w, {u"a.txt"_s});
  drop(*w, {u"b.txt"_s});
  ASSERT_EQ(files.entries(), (QStringList{u"「秘」_a.txt"_s, u"「秘」_b.txt"_s}));

  QMenu* tray = w->tray().icon()->contextMenu();
  QMenu* panel = w->actions().PopupMenu1();
  for (QMenu* menu : {tray, panel}) {
    ASSERT_NE(entry(menu, u"元に戻す(&U)"_s), nullptr);
    ASSERT_NE(entry(menu, u"履歴(&H)..."_s), nullptr);
  }

  entry(tray, u"元に戻す(&U)"_s)->trigger();
  EXPECT_EQ(files.entries(), (QStringList{u"b.txt"_s, u"「秘」_a.txt"_s}));
  entry(panel, u"元に戻す(&U)"_s)->trigger();
  EXPECT_EQ(files.entries(), (QStringList{u"a.txt"_s, u"b.txt"_s}));
  EXPECT_EQ(files.read(u"a.txt"_s), "alpha");
  EXPECT_EQ(files.read(u"b.txt"_s), "beta");
  entry(panel, u"元に戻す(&U)"_s)->trigger();
  EXPECT_EQ(user.messages, (QStringList{u"ドロップ #2（b.txt）を元に戻しました（1 件）"_s,
                                        u"ドロップ #1（a.txt）を元に戻しました（1 件）"_s,
                                        u"元に戻せるドロップはありません"_s}));
  EXPECT_TRUE(user.errors.isEmpty());
  EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(JournalWindowTest, HistoryListsDropsNewestFirstWithTheirStepsAndUndoesTheChosenOne) {
  files.write(u"a.txt"_s, "alpha");
  files.write(u"b.txt"_s, "beta");
  files.write(u"c.txt"_s, "gamma");
  auto w = start();
  drop(*w, {u"a.txt"_s, u"b.txt"_s});
  drop(*w, {u"c.txt"_s});
  w->actions().ShowHistory->trigger();
  HistoryWindow* history = w->history();
  ASSERT_NE(history, nullptr);
  EXPECT_TRUE(history->isVisible());
  QTreeWidget* drops = history->drops();
  ASSERT_EQ(drops->topLevelItemCount(), 2);
  QTreeWidgetItem* newest = drops->topLevelItem(0);
  QTreeWidgetItem* first = drops->topLevelItem(1);
  EXPECT_EQ(rowTexts(newest).mid(2), (QStringList{u"1"_s, u"パネル"_s, u"c.txt"_s, QString()}));
  EXPECT_EQ(first->text(0), u"1"_s);
  EXPECT_EQ(first->text(4), u"a.txt ほか 1 件"_s) << "named before it is opened";
  EXPECT_EQ(first->childCount(), 0); // read when opened

  first->setExpanded(true);
  ASSERT_EQ(first->childCount(), 2);
  EXPECT_EQ(first->child(1)->text(0),
            u"名前の変更: b.txt → 「秘」_b.txt  （フォルダー: %1）"_s.arg(files.path()));

  // The newer drop's result was changed since: its undo is refused.
  files.write(u"「秘」_c.txt"_s, "edited");
  drops->setCurrentItem(newest);
  history->undoButton()->click();
  ASSERT_EQ(user.errors.size(), 1);
  EXPECT_TRUE(user.errors.first().contains(u"処理後に変更されています"_s))
      << user.errors.first().toStdString();
  EXPECT_EQ(files.read(u"「秘」_c.txt"_s), "edited");

  // The older one is undone from the window, out of turn.
  drops->setCurrentItem(drops->topLevelItem(1)->child(0));
  EXPECT_TRUE(history->undoButton()->isEnabled());
  history->undoButton()->click();
  EXPECT_EQ(files.entries(), (QStringList{u"a.txt"_s, u"b.txt"_s, u"「秘」_c.txt"_s}));
  EXPECT_EQ(user.messages,
            QStringList{u"ドロップ #1（a.txt ほか 1 件）を元に戻しました（2 件）"_s});

  // The window shows what became of each drop, the undone one still chosen and open.
  ASSERT_EQ(drops->topLevelItemCount(), 2);
  QTreeWidgetItem* undone = drops->currentItem();
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(undone->text(0), u"1"_s);
  EXPECT_TRUE(undone->text(5).endsWith(u" に元に戻しました"_s)) << undone->text(5).toStdString();
  EXPECT_FALSE(history->undoButton()->isEnabled());
  ASSERT_TRUE(undone->isExpanded());
  ASSERT_EQ(undone->childCount(), 2);
  EXPECT_TRUE(undone->child(0)->text(0).contains(u"  [元に戻しました]  "_s));
  QTreeWidgetItem* refused = drops->topLevelItem(0);
  EXPECT_TRUE(refused->text(5).endsWith(u" に元に戻せませんでした"_s))
      << refused->text(5).toStdString();
  refused->setExpanded(true);
  EXPECT_TRUE(refused->child(0)->text(0).contains(u"  [処理後に変更されています]  "_s));

  // A drop while the window is open shows up in it.
  drop(*w, {u"a.txt"_s});
  EXPECT_EQ(drops->topLevelItemCount(), 3);
  EXPECT_EQ(drops->topLevelItem(0)->text(0), u"3"_s);
  EXPECT_EQ(drops->currentItem()->text(0), u"1"_s); // the chosen drop stays chosen
  EXPECT_FALSE(history->undoButton()->isEnabled());
}

TEST_F(JournalWindowTest, NamesInTheHistoryAreShownAsText) {
  const QString name = u"<img src=x>.txt"_s;
  files.write(name, "x");
  auto w = start();
  drop(*w, {name});
  w->actions().ShowHistory->trigger();
  ASSERT_NE(w->history(), nullptr);
  QTreeWidgetItem* row = w->history()->drops()->topLevelItem(0);
  ASSERT_NE(row, nullptr);
  row->setExpanded(true);
  ASSERT_EQ(row->childCount(), 1);
  const QTreeWidgetItem* step = row->child(0);
  EXPECT_TRUE(step->text(0).contains(name + u" → 「秘」_"_s + name)) << step->text(0).toStdString();
  const QString shown = shownToolTip(step->toolTip(0));
  EXPECT_TRUE(shown.contains(files.file(name) + u" → "_s + files.file(u"「秘」_"_s + name)))
      << shown.toStdString();
}

TEST_F(JournalWindowTest, AJournalThatCannotBeOpenedLeavesDropsWorkingAndTheWindowSaysWhy) {
  home.write(u"blocked"_s, "a file where the journal's folder would be");
  journal = journalAt(home.file(u"blocked/tessaly/journal.sqlite"_s));
  files.write(u"a.txt"_s);
  files.write(u"b.txt"_s);
  auto w = start();
  drop(*w, {u"a.txt"_s});
  drop(*w, {u"b.txt"_s});
  EXPECT_EQ(files.entries(), (QStringList{u"「秘」_a.txt"_s, u"「秘」_b.txt"_s}));
  EXPECT_EQ(warnings.size(), 1);

  w->actions().ShowHistory->trigger();
  QLabel* problem = w->history()->problem();
  EXPECT_FALSE(problem->isHidden());
  EXPECT_TRUE(problem->text().startsWith(u"履歴を開けません:\n"_s))
      << problem->text().toStdString();
  EXPECT_EQ(w->history()->drops()->topLevelItemCount(), 0);
  EXPECT_FALSE(w->history()->undoButton()->isEnabled());

  // Escape closes the window, which frees itself.
  ASSERT_TRUE(QTest::qWaitForWindowActive(w->history()));
  QTest::keyClick(w->history(), Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(w->history(), nullptr);
}

TEST_F(JournalWindowTest, InEnglishTheEntriesAndTheWindowSpeakEnglish) {
  QTranslator english;
  ASSERT_TRUE(english.load(u":/i18n/tessaly_en.qm"_s));
  QCoreApplication::installTranslator(&english);
  stored.LangNum = 1;
  files.write(u"a.txt"_s);
  auto w = start();
  drop(*w, {u"a.txt"_s});

  for (QMenu* menu : {w->tray().icon()->contextMenu(), w->actions().PopupMenu1()}) {
    EXPECT_NE(entry(menu, u"&Undo last drop"_s), nullptr);
    EXPECT_NE(entry(menu, u"&History..."_s), nullptr);
  }
  // Each language in its own words, whatever the interface language.
  const QAction* languages = entry(w->actions().fileMenu(), u"Language(&Z)"_s);
  ASSERT_NE(languages, nullptr);
  QStringList names;
  for (const QAction* language : languages->menu()->actions())
    names << language->text();
  EXPECT_EQ(names, (QStringList{u"日本語(&Z)"_s, u"English(&Y)"_s}));
  w->actions().ShowHistory->trigger();
  HistoryWindow* history = w->history();
  EXPECT_EQ(history->windowTitle(), u"Drop History"_s);
  const QTreeWidgetItem* header = history->drops()->headerItem();
  EXPECT_EQ(rowTexts(header),
            (QStringList{u"No."_s, u"Time"_s, u"Zone"_s, u"From"_s, u"Items"_s, u"Status"_s}));
  EXPECT_EQ(history->undoButton()->text(), u"&Undo Selected Drop"_s);
  history->undoButton()->click();
  EXPECT_EQ(user.messages, QStringList{u"Drop #1 (a.txt) undone (1 step)."_s});
  EXPECT_EQ(history->drops()->topLevelItem(0)->text(3), u"panel"_s);
  QCoreApplication::removeTranslator(&english);
}

} // namespace
