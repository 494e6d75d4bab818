/*
 * Creates every command action once, parented to this object. It then lays the actions out in the
 * two popup menus, the menu bar and the tool bar. Where a place needs a different caption, mirror
 * makes a separate entry that copies its source's icon, check and enabled state and forwards
 * clicks to the source. Handlers therefore connect only to the public source actions. fillMenuBar
 * and fillToolBar are called by the window after construction, and fillMenuBar also builds the
 * help menu.
 */
#include "DrpActions.h"

#include "AppIcon.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

DrpActions::DrpActions(QWidget* window)
    : QObject(window)
    , window_(window) {
  // Checkable actions carry on/off state that the mirrors copy.
  FDropWShow = makeAction(tr("Dropパネル 表示 (&D)"), true);
  FDropWShow->setObjectName(QStringLiteral("FDropWShow"));
  FDropWShow->setIcon(AppIcon::icon());
  NormalFrm = makeAction(tr("設定画面表示 (&S)"), true);
  NormalFrm->setObjectName(QStringLiteral("NormalFrm"));
  NormalFrm->setIcon(AppIcon::settingsIcon());
  StayONTop = makeAction(tr("常に手前に表示(&T)"), true);
  StayONTop->setObjectName(QStringLiteral("StayONTop"));
  FrmSizeable = makeAction(tr("Dropパネル 移動/サイズ変更 (&W)"), true);
  FrmSizeable->setObjectName(QStringLiteral("FrmSizeable"));
  // FrmSizeable and FrmTPMode start disabled; a mirror made now copies that and follows later
  // changes through changed.
  FrmSizeable->setEnabled(false);
  FrmTPMode = makeAction(tr("透過表示モード(&P)"), true);
  FrmTPMode->setObjectName(QStringLiteral("FrmTPMode"));
  FrmTPMode->setEnabled(false);
  PrgExit = makeAction(tr("プログラム終了(&X)"), false);
  PrgExit->setObjectName(QStringLiteral("PrgExit"));
  PrgExit->setIcon(AppIcon::exitIcon());
  // Both helpers run before the popups are built, because the popups add UndoLastDrop and
  // ShowHistory.
  makeMenuActions();
  makeJournalActions();

  // The settings window and tray popup uses mirrors for NormalFrm and PrgExit to get other
  // captions; the panel popup below adds the same actions directly.
  popupActionBar3_ = new QMenu(window);
  popupActionBar3_->setObjectName(QStringLiteral("PopupActionBar3"));
  popupActionBar3_->addAction(StayONTop);
  popupActionBar3_->addAction(FrmSizeable);
  popupActionBar3_->addSeparator();
  popupActionBar3_->addAction(FDropWShow);
  popupActionBar3_->addAction(mirror(NormalFrm, tr("設定画面 表示 (&S)")));
  popupActionBar3_->addSeparator();
  popupActionBar3_->addAction(UndoLastDrop);
  popupActionBar3_->addAction(ShowHistory);
  popupActionBar3_->addSeparator();
  popupActionBar3_->addAction(FrmTPMode);
  popupActionBar3_->addAction(mirror(PrgExit, tr("終了 (&X)")));

  popupMenu1_ = new QMenu(window);
  popupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
  popupMenu1_->addAction(StayONTop);
  popupMenu1_->addAction(FrmSizeable);
  popupMenu1_->addSeparator();
  popupMenu1_->addAction(FDropWShow);
  popupMenu1_->addAction(NormalFrm);
  popupMenu1_->addSeparator();
  popupMenu1_->addAction(UndoLastDrop);
  popupMenu1_->addAction(ShowHistory);
  popupMenu1_->addSeparator();
  popupMenu1_->addAction(FrmTPMode);
  popupMenu1_->addAction(PrgExit);
}

void DrpActions::makeJournalActions() {
  UndoLastDrop = makeAction(tr("元に戻す(&U)"), false);
  UndoLastDrop->setObjectName(QStringLiteral("UndoLastDrop"));
  ShowHistory = makeAction(tr("履歴(&H)..."), false);
  ShowHistory->setObjectName(QStringLiteral("ShowHistory"));
}

QAction* DrpActions::makeAction(const QString& text, bool checkable) {
  auto* action = new QAction(text, this);
  action->setCheckable(checkable);
  return action;
}

// The entry gets the source's icon and checkability once; check and enabled state are kept in step
// afterwards by follow.
QAction* DrpActions::mirror(QAction* source, const QString& text) {
  auto* entry = new QAction(source->icon(), text, this);
  entry->setCheckable(source->isCheckable());
  const auto follow = [entry, source] {
    entry->setChecked(source->isChecked());
    entry->setEnabled(source->isEnabled());
  };
  follow();
  // The connection's context is the entry, so it ends when the entry is destroyed.
  connect(source, &QAction::changed, entry, follow);
  // The handler sets the source's check mark; the entry follows it.
  connect(entry, &QAction::triggered, source, [source, follow] {
    source->trigger();
    // Triggering a checkable entry has already toggled the entry's own mark. This call sets it to
    // whatever the source ends with, even when the source's state ends unchanged and changed is
    // never emitted.
    follow();
  });
  return entry;
}

void DrpActions::fillMenuBar(QMenuBar* bar) {
  fileMenu_ = bar->addMenu(tr("ファイル(&F)"));
  fileMenu_->addAction(mirror(FDropWShow, tr("Dropパネル 表示(&D)")));
  fileMenu_->addAction(mirror(NormalFrm, tr("設定画面 表示 (&S)")));
  fileMenu_->addSeparator();
  fileMenu_->addAction(mirror(StayONTop, tr("Dropパネル 常に手前に表示(&T)")));
  // FrmSizeable keeps its own caption here, so it is added directly rather than mirrored.
  fileMenu_->addAction(FrmSizeable);
  fileMenu_->addAction(mirror(FrmTPMode, tr("Dropパネル 透過表示モード(&P)")));
  fileMenu_->addSeparator();
  addLanguageMenu(fileMenu_);
  fileMenu_->addSeparator();
  addThemeMenu(fileMenu_);
  fileMenu_->addSeparator();
  fileMenu_->addAction(PrgExit);
  fillHelpMenu(bar);
}

void DrpActions::makeMenuActions() {
  Hcontents = makeAction(tr("目次"), false);
  Hcontents->setObjectName(QStringLiteral("Hcontents"));
  Action1 = makeAction(tr("キーワード"), false);
  Action1->setObjectName(QStringLiteral("Action1"));
  About = makeAction(tr("バージョン情報"), false);
  About->setObjectName(QStringLiteral("About"));
  // Each language by its own name, whatever the interface language: a user
  // who cannot read the one in use still finds their own.
  Lang0 = makeAction(QStringLiteral("日本語"), true);
  Lang0->setObjectName(QStringLiteral("Lang0"));
  Lang1 = makeAction(QStringLiteral("English"), true);
  Lang1->setObjectName(QStringLiteral("Lang1"));
  // Five captions, one per Theme slot, in the order of Theme0 to Theme4.
  const QString themes[] = {tr("システム設定を使用する"), tr("ライト"), tr("ダーク"),
                            tr("オーロラ"), tr("クラシック")};
  for (int n = 0; n < int(Theme.size()); ++n) {
    Theme.at(n) = makeAction(themes[n], true);
    Theme.at(n)->setObjectName(QStringLiteral("Theme%1").arg(n));
  }
}

QMenu* DrpActions::addLanguageMenu(QMenu* parent) {
  QMenu* menu = parent->addMenu(tr("言語設定(&Z)"));
  menu->setObjectName(QStringLiteral("LanguageMenu"));
  // Language captions are not passed through tr; the mirrors add mnemonics to the names set in
  // makeMenuActions.
  menu->addAction(mirror(Lang0, QStringLiteral("日本語(&Z)")));
  menu->addAction(mirror(Lang1, QStringLiteral("English(&Y)")));
  return menu;
}

QMenu* DrpActions::addThemeMenu(QMenu* parent) {
  QMenu* menu = parent->addMenu(tr("表示テーマ設定(&Y)"));
  menu->setObjectName(QStringLiteral("ThemeMenu"));
  const QString captions[] = {tr("システム設定を使用する(&Z)"), tr("ライト(&Y)"), tr("ダーク(&X)"),
                              tr("オーロラ(&W)"), tr("クラシック(&V)")};
  // captions is indexed in step with Theme, so the two must keep the same length.
  for (int n = 0; n < int(Theme.size()); ++n)
    menu->addAction(mirror(Theme.at(n), captions[n]));
  return menu;
}

void DrpActions::fillHelpMenu(QMenuBar* bar) {
  helpMenu_ = bar->addMenu(tr("ヘルプ(&H)"));
  helpMenu_->setObjectName(QStringLiteral("HelpMenu"));
  helpMenu_->addAction(mirror(Hcontents, tr("目次(&C)")));
  helpMenu_->addAction(mirror(Action1, tr("キーワード(&K)")));
  helpMenu_->addSeparator();
  helpMenu_->addAction(mirror(About, tr("バージョン情報(&A)")));
}

void DrpActions::fillToolBar(QToolBar* bar) {
  const auto addButton = [bar](QAction* action, const QString& name) {
    bar->addAction(action);
    // The cast result is used without a check and relies on the tool bar making a QToolButton for
    // the action.
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
    button->setObjectName(name);
    // Wider where the caption needs it: a font other than the designed one
    // may not fit the designed width.
    button->setMinimumSize(56, 37);
  };
  QAction* panel = mirror(FDropWShow, tr("パネル表示"));
  panel->setToolTip(tr("Drop パネル表示をON/OFFします"));
  addButton(panel, QStringLiteral("ToolButton2"));
  // The mirror, not NormalFrm itself, is what normalFrmButton returns.
  normalFrmButton_ = mirror(NormalFrm, tr("設定画面"));
  normalFrmButton_->setToolTip(tr("設定画面の表示をOFFします"));
  addButton(normalFrmButton_, QStringLiteral("ToolButton4"));
  bar->addSeparator();
  QAction* exit = mirror(PrgExit, tr("  終了 "));
  exit->setToolTip(tr("アプリケーションを終了します"));
  addButton(exit, QStringLiteral("ToolButton1"));
}
