#include "TFrmDrpMain.h"

#include "AppIcon.h"
#include "AppStore.h"
#include "AppTheme.h"
#include "BilingualText.h"
#include "DispatcherDropPort.h"
#include "DropDispatcher.h"
#include "DropJournal.h"
#include "DropPanelControl.h"
#include "DrpActions.h"
#include "FooterTab.h"
#include "HeaderTab.h"
#include "HistoryWindow.h"
#include "LanguageLayout.h"
#include "MenuCommands.h"
#include "PropertyCheckPort.h"
#include "PropertyTab.h"
#include "QtTabDialogs.h"
#include "QuestionPort.h"
#include "TDropSettings.h"
#include "TabContext.h"
#include "ThemeLabels.h"
#include "UndoCommand.h"
#include "UserPort.h"
#include "WaylandNotice.h"
#include "WindowFit.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QShowEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QWindowStateChangeEvent>

#include <utility>

namespace {

const BilingualText kExitQuestion{
    u"プログラムを終了しますか？\r\nはい(Y):プログラムの終了 / いいえ(N):設定画面を閉じる",
    u"Do you want to exit the program?\r\nYes(Y):Exiting the program / No(N):Close the Window"};

constexpr int kMinWidth = 340;
constexpr int kMinHeight = 590;

bool anyZoneEnabled(const TDropSettings& s) {
  // The property zone alone does not count.
  for (int i = 0; i < 7; ++i) {
    if (s.FldChkBx.at(i))
      return true;
  }
  return s.FldChkBx.at(8);
}

} // namespace

TFrmDrpMain::TFrmDrpMain(const DesktopServices& services, MenuServices menus)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , services_(services)
    , settings_(services.settings)
    , menus_(std::move(menus)) {
  setObjectName(QStringLiteral("TFrmDrpMain"));
  formCreate();
}

TFrmDrpMain::~TFrmDrpMain() {
  panels_->endPanels();
}

void TFrmDrpMain::formCreate() {
  settings_.LangChg = false;
  settings_.common_ConfigFlg = true;
  settings_.FirstTimeFlg = true;
  services_.store.load(settings_);
  settings_.ModeChgFlg = false;
  if (settings_.HelpFilePath.isEmpty())
    settings_.deriveHelpFilePath();
  // The theme first: the texts and every window are made under it.
  AppTheme::apply(settings_.StyleNum);
  if (services_.applyLanguage)
    services_.applyLanguage(settings_.LangNum);
  buildWindow();
  applyWindowGeometry();
  settings_.deriveDlmtStr();
  applyStayOnTop();
  applyInterfaceFont();
  watchScreens();
  firstDisplay();
  settings_.ModeChgFlg = false;
}

void TFrmDrpMain::buildWindow() {
  setWindowTitle(tr("ファイル名／ヘッダー・フッター処理"));
  setWindowIcon(AppIcon::icon());
  setMinimumSize(kMinWidth, kMinHeight);

  actions_ = new DrpActions(this);
  actions_->fillMenuBar(menuBar());
  auto* toolBar = new QToolBar(this);
  toolBar->setObjectName(QStringLiteral("ToolBar2"));
  toolBar->setMovable(false);
  toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  const int icons = services_.env.dpi() > 120 ? 24 : 16;
  toolBar->setIconSize(QSize(icons, icons));
  actions_->fillToolBar(toolBar);
  addToolBar(toolBar);

  auto* first = new QLabel(statusBar());
  first->setFixedWidth(50);
  statusBar()->addWidget(first);
  auto* second = new QLabel(statusBar());
  statusBar()->addWidget(second, 1);

  propertyCheck_ = services_.makePropertyCheck();
  DropRecorder& recorder = services_.journal ? services_.journal->recorder() : DropRecorder::none();
  dispatcher_ = std::make_unique<DropDispatcher>(
      NamingContext{settings_, services_.user, *propertyCheck_, systemClock(), recorder});
  dropPort_ = std::make_unique<DispatcherDropPort>(*dispatcher_, [this] { dropFinished(); });
  panels_ = new DropPanelControl(settings_, services_.panelStore, *dropPort_, services_.user,
                                 services_.env, this);
  panels_->setPopupMenu(actions_->PopupMenu1());
  connect(panels_, &DropPanelControl::existsChanged, this, &TFrmDrpMain::syncChecks);
  buildPages();

  tray_ = new TrayIcon(actions_->PopupActionBar3(), services_.trayAvailable, this);
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { actions_->PopupActionBar3()->popup(mapToGlobal(at)); });

  connect(actions_->FDropWShow, &QAction::triggered, this, &TFrmDrpMain::FDropWShowExecute);
  connect(actions_->NormalFrm, &QAction::triggered, this, &TFrmDrpMain::NormalFrmExecute);
  connect(actions_->StayONTop, &QAction::triggered, this, &TFrmDrpMain::StayONTopExecute);
  connect(actions_->FrmSizeable, &QAction::triggered, this, &TFrmDrpMain::FrmSizeableExecute);
  connect(actions_->FrmTPMode, &QAction::triggered, this, &TFrmDrpMain::FrmTPModeExecute);
  connect(actions_->PrgExit, &QAction::triggered, this, &TFrmDrpMain::PrgExitExecute);
  connect(actions_->UndoLastDrop, &QAction::triggered, this, &TFrmDrpMain::UndoLastDropExecute);
  connect(actions_->ShowHistory, &QAction::triggered, this, &TFrmDrpMain::ShowHistoryExecute);
  actions_->UndoLastDrop->setEnabled(services_.journal != nullptr);
  actions_->ShowHistory->setEnabled(services_.journal != nullptr);
  menuCommands_ =
      new MenuCommands(settings_, services_.user, *actions_, menus_,
                       {this, [this] { return hideForRestart(); }, [this] { ARestart(); },
                        [this] { return services_.store.allowSave(settings_); }});
  WaylandNotice::apply(QGuiApplication::platformName(), settings_.LangNum, *actions_, second);
  syncChecks();
}

void TFrmDrpMain::buildPages() {
  tabContext_ = std::make_unique<TabContext>(settings_, services_.user, *panels_);
  dialogs_ = std::make_unique<QtTabDialogs>(this);
  // On a screen lower than the pages the window shrinks and they scroll.
  scroller_ = new QScrollArea(this);
  scroller_->setObjectName(QStringLiteral("PageScroller"));
  scroller_->setFrameShape(QFrame::NoFrame);
  scroller_->setWidgetResizable(true);
  scroller_->setFocusPolicy(Qt::NoFocus);
  // Across, the pages take the window's width as they always did.
  scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setCentralWidget(scroller_);
  addPageKeys();
}

void TFrmDrpMain::ensurePages() {
  // Made when first needed: a start to the panel or the tray never waits for them.
  if (pages_)
    return;
  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("PageControl1"));
  headerTab_ = new HeaderTab(*tabContext_, pages_);
  footerTab_ = new FooterTab(*tabContext_, systemClock(), this, pages_);
  propertyTab_ = new PropertyTab(*tabContext_, *dialogs_, services_.env.dpi(), pages_);
  pages_->addTab(headerTab_, tr("Header"));
  pages_->addTab(footerTab_, tr("Footer"));
  pages_->addTab(propertyTab_, tr("Property 他"));
  scroller_->setWidget(pages_);
  ThemeLabels::apply(*this, settings_.StyleNum);
  LanguageLayout::apply(*this, settings_.LangNum);
}

void TFrmDrpMain::addPageKeys() {
  // The tab widget alone turns pages only while the focus is on its own
  // bar; these keys work wherever the focus is in the window.
  const auto turn = [this](int step) {
    ensurePages();
    const int count = pages_->count();
    pages_->setCurrentIndex((pages_->currentIndex() + step + count) % count);
  };
  const struct {
    QKeyCombination key;
    int step;
  } keys[] = {{Qt::CTRL | Qt::Key_Tab, 1},
              {Qt::CTRL | Qt::Key_PageDown, 1},
              {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1},
              {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1},
              {Qt::CTRL | Qt::Key_PageUp, -1}};
  for (const auto& k : keys) {
    auto* shortcut = new QShortcut(QKeySequence(k.key), this);
    connect(shortcut, &QShortcut::activated, this, [turn, step = k.step] { turn(step); });
  }
}

int TFrmDrpMain::desktopWidth() const {
  return services_.env.virtualScreen().width();
}

void TFrmDrpMain::applyWindowGeometry() {
  int left = settings_.Left;
  const int width = std::max(settings_.Width, kMinWidth);
  if (!settings_.BoxPos_Flg) {
    if (left < 0)
      left = 0;
    else if (left + width > desktopWidth())
      left = desktopWidth() - width;
  }
  move(left, settings_.Top);
  resize(width, std::max(settings_.Height, kMinHeight));
}

void TFrmDrpMain::fitWindow() {
  ensurePages();
  // The pages whole where the screen has room for them; they scroll where it has not.
  // Their sizes count once the style has set every font.
  ensurePolished();
  if (QLayout* frame = layout())
    frame->activate();
  const int missing =
      pages_->minimumSizeHint().height() - scroller_->maximumViewportSize().height();
  if (missing > 0)
    resize(width(), height() + missing);
  WindowFit::fitToScreen(*this);
}

void TFrmDrpMain::applyInterfaceFont() {
  // Where the designed face is missing the desktop's own font serves.
  const QString face = QStringLiteral("Meiryo UI");
  if (!QFontDatabase::hasFamily(face))
    return;
  QFont font(face, 8);
  setFont(font);
  menuBar()->setFont(font);
}

void TFrmDrpMain::firstDisplay() {
  const bool zoneEnabled = anyZoneEnabled(settings_);
  if (settings_.DBox_Flg && zoneEnabled)
    FDropWShowExecute();
  else if (!zoneEnabled && settings_.ICON_Flg)
    NormalFrmExecute();
}

void TFrmDrpMain::startUp() {
  if (settings_.ICON_Flg) {
    shown_ = false;
    // Without a tray the window stays reachable on the taskbar.
    if (isVisible() || !tray_->available())
      showMinimized();
  } else {
    show();
    settings_.FirstTimeFlg = false;
    shown_ = true;
  }
  // The panel floats above the settings window shown after it.
  if (panels_->exists())
    panels_->panel()->raise();
  syncChecks();
}

void TFrmDrpMain::comeForward() {
  if (!shown_ && !isVisible()) {
    NormalFrmExecute();
  } else {
    if (isMinimized())
      showNormal();
    shown_ = true;
  }
  raise();
  activateWindow();
  syncChecks();
}

void TFrmDrpMain::syncChecks() {
  const bool panel = panels_->exists();
  actions_->FDropWShow->setChecked(panel);
  actions_->NormalFrm->setChecked(shown_);
  actions_->StayONTop->setChecked(settings_.FormStyle);
  actions_->FrmSizeable->setChecked(settings_.FormSizeable);
  actions_->FrmSizeable->setEnabled(panel);
  actions_->FrmTPMode->setChecked(settings_.FormTPMode);
  actions_->FrmTPMode->setEnabled(panel);
}

void TFrmDrpMain::FDropWShowExecute() {
  panels_->toggle();
  syncChecks();
}

void TFrmDrpMain::NormalFrmExecute() {
  if (shown_)
    hideSettingsWindow();
  else
    showSettingsWindow();
  // The panel is built anew so that it shows the current settings.
  panels_->rebuild();
  syncChecks();
}

void TFrmDrpMain::hideSettingsWindow() {
  shown_ = false;
  if (footerTab_)
    footerTab_->closeCalendar();
  if (tray_->available())
    hide();
  else
    showMinimized();
  if (settings_.ModeChgFlg) {
    syncGeometryToRecord();
    showSaveError(services_.store.saveAtHide(settings_));
  }
}

void TFrmDrpMain::showSettingsWindow() {
  showNormal();
  settings_.ModeChgFlg = false;
  if (settings_.FirstTimeFlg) {
    settings_.FirstTimeFlg = false;
    restoreFirstPosition();
  }
  shown_ = true;
  applyStayOnTop();
  raise();
  activateWindow();
}

void TFrmDrpMain::restoreFirstPosition() {
  int left = settings_.Left;
  const int width = settings_.Width;
  const int top = settings_.Top;
  if (left == 0 || width == 0 || top == 0)
    return;
  if (left < 0)
    left = 0;
  else if (!settings_.BoxPos_Flg && left + width > desktopWidth())
    left = desktopWidth() - width;
  if (left != x()) {
    move(left, top);
    resize(width, height());
  }
}

void TFrmDrpMain::applyStayOnTop() {
  const bool onTop = settings_.FormStyle;
  if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
    return;
  const bool visible = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
  if (visible)
    show();
}

void TFrmDrpMain::StayONTopExecute() {
  settings_.FormStyle = !settings_.FormStyle;
  panels_->applyWindowModes();
  applyStayOnTop();
  saveWindowFlag(1);
  syncChecks();
}

void TFrmDrpMain::FrmSizeableExecute() {
  settings_.FormSizeable = !settings_.FormSizeable;
  panels_->applyWindowModes();
  saveWindowFlag(2);
  syncChecks();
}

void TFrmDrpMain::FrmTPModeExecute() {
  settings_.FormTPMode = !settings_.FormTPMode;
  panels_->applyTransparentMode();
  saveWindowFlag(3);
  syncChecks();
}

void TFrmDrpMain::saveWindowFlag(int k) {
  showSaveError(services_.store.saveWindowFlag(settings_, k));
}

void TFrmDrpMain::showSaveError(const QString& error) {
  if (!error.isEmpty())
    services_.user.errorMessage(error);
}

void TFrmDrpMain::PrgExitExecute() {
  close();
}

void TFrmDrpMain::UndoLastDropExecute() {
  if (!services_.journal)
    return;
  UndoCommand::run(*services_.journal, services_.user, settings_.LangNum);
  if (history_)
    history_->reload();
}

HistoryWindow* TFrmDrpMain::history() const {
  return history_;
}

void TFrmDrpMain::ShowHistoryExecute() {
  if (!services_.journal)
    return;
  if (!history_)
    history_ = new HistoryWindow(*services_.journal, services_.user, settings_, this);
  else
    history_->reload();
  history_->showNormal();
  history_->raise();
  history_->activateWindow();
}

void TFrmDrpMain::dropFinished() {
  if (services_.dropFinished)
    services_.dropFinished();
  if (history_)
    history_->reload();
}

void TFrmDrpMain::minimizeToTray() {
  panels_->closePanel();
  if (footerTab_)
    footerTab_->closeCalendar();
  shown_ = false;
  if (tray_->available())
    hide();
  else if (!isMinimized())
    showMinimized();
  syncChecks();
}

void TFrmDrpMain::syncGeometryToRecord() {
  settings_.Left = x();
  settings_.Top = y();
  settings_.Width = width();
  settings_.Height = height();
}

void TFrmDrpMain::closeEvent(QCloseEvent* event) {
  if (settings_.common_ConfigFlg && panels_->exists() && shown_) {
    switch (services_.question.askExit(kExitQuestion.in(settings_.LangNum))) {
    case QuestionPort::Answer::Yes:
      panels_->closePanel();
      break;
    case QuestionPort::Answer::No:
      actions_->normalFrmButton()->trigger();
      event->ignore();
      return;
    case QuestionPort::Answer::Other:
      event->ignore();
      return;
    }
  }
  event->accept();
  finishClose();
}

void TFrmDrpMain::endSession() {
  if (!ended_)
    finishClose();
}

void TFrmDrpMain::finishClose() {
  ended_ = true;
  // The panel goes first, as after a Yes to the close question: every way
  // out writes the file in the same order.
  panels_->closePanel();
  if (settings_.common_ConfigFlg) {
    syncGeometryToRecord();
    // A failed save is shown, and the program still ends.
    showSaveError(services_.store.saveAtClose(settings_));
  }
  shown_ = false;
  syncChecks();
  emit programEnded();
}

void TFrmDrpMain::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange && event->spontaneous()) {
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    const bool wasMinimized = change->oldState().testFlag(Qt::WindowMinimized);
    if (isMinimized() && !wasMinimized) {
      // Leave the state change first; hiding inside it confuses some window managers.
      QTimer::singleShot(0, this, &TFrmDrpMain::minimizeToTray);
    } else if (!isMinimized() && wasMinimized && isVisible()) {
      shown_ = true;
      syncChecks();
    }
  }
  QMainWindow::changeEvent(event);
}

void TFrmDrpMain::hideEvent(QHideEvent* event) {
  // A hide that is not ours (the window manager's) also counts as hidden;
  // a flag change that re-shows the window is followed by a show.
  if (event->spontaneous()) {
    shown_ = false;
    syncChecks();
  }
  QMainWindow::hideEvent(event);
}

void TFrmDrpMain::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) {
    ensurePages();
    footerTab_->showMagnification();
    fitWindow();
  }
  QMainWindow::showEvent(event);
}

void TFrmDrpMain::watchScreens() {
  const auto follow = [this] { panels_->followScreen(); };
  const auto watch = [this, follow](QScreen* screen) {
    connect(screen, &QScreen::virtualGeometryChanged, this, follow);
  };
  for (QScreen* screen : QGuiApplication::screens())
    watch(screen);
  connect(qApp, &QGuiApplication::screenAdded, this, [watch, follow](QScreen* screen) {
    watch(screen);
    follow();
  });
  connect(qApp, &QGuiApplication::screenRemoved, this, follow);
}

bool TFrmDrpMain::hideForRestart() {
  // The save follows the hide, as NormalFrm's does, but its outcome decides
  // whether the restart may go ahead.
  const bool changed = std::exchange(settings_.ModeChgFlg, false);
  if (shown_)
    NormalFrmExecute();
  settings_.ModeChgFlg = changed;
  if (!changed)
    return true;
  syncGeometryToRecord();
  const QString error = services_.store.saveAtHide(settings_);
  if (error.isEmpty())
    return true;
  showSaveError(error);
  if (!shown_)
    NormalFrmExecute();
  return false;
}

void TFrmDrpMain::ARestart() {
  panels_->closePanel();
  if (settings_.common_ConfigFlg)
    propertyCheck_->closePropertyWindow();
  services_.user.pumpEvents();
  emit restartRequested();
}
