#include "TFDropFrm.h"

#include "DropZone.h"
#include "DroppedUrls.h"
#include "PanelDropPort.h"
#include "PanelPlacement.h"
#include "PanelStore.h"
#include "UserPort.h"
#include "ZoneTooltip.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QRegion>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kContainerLeft = 4;
constexpr int kContainerTop = 2;
constexpr int kContainerRight = 4;
constexpr int kContainerBottom = 3;

// Takes a drag of local files as a copy, when it can be one: a move would
// let some drag sources delete what was dropped.
bool acceptAsCopy(QDropEvent* event, bool hasFiles) {
  if (!hasFiles || !(event->possibleActions() & Qt::CopyAction))
    return false;
  event->setDropAction(Qt::CopyAction);
  event->accept();
  return true;
}

} // namespace

class TFDropFrm::Hold {
public:
  explicit Hold(TFDropFrm& panel)
      : panel_(panel) {
    ++panel_.holds_;
  }
  ~Hold() {
    if (--panel_.holds_ == 0 && panel_.closed_)
      panel_.deleteLater();
  }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

private:
  TFDropFrm& panel_;
};

TFDropFrm::TFDropFrm(const Deps& deps, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
    , deps_(deps)
    , choose_(ZoneChooser::dialogs(this)) {
  setObjectName(QStringLiteral("TFDropFrm"));
  setAttribute(Qt::WA_DeleteOnClose);
  // It takes the focus when the user gives it, never by showing itself.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAcceptDrops(true);
  container_ = new QWidget(this);
  container_->setObjectName(QStringLiteral("JvPanel0"));
  container_->setAutoFillBackground(true);
  QPalette p = container_->palette();
  p.setColor(QPalette::Window, p.color(QPalette::Button));
  container_->setPalette(p);
  for (int i = 0; i < PanelLayout::kZones; ++i) {
    zones_.at(i) = new DropZone(i + 1, container_);
    zones_.at(i)->setToolTipSource(
        [this, zone = i + 1] { return zoneTooltip(deps_.settings, zone); });
    zones_.at(i)->hide();
  }
  create();
}

TFDropFrm::~TFDropFrm() = default;

void TFDropFrm::create() {
  deps_.drops.resetZone();
  const WindowGeometry g = deps_.store.readGeometry();
  FD_left = g.Left;
  QRect r(g.Left, g.Top, g.Width, std::max(g.Height, PanelPlacement::kMinHeight));
  FDWidthOrg = r.width();
  FDHeightOrg = r.height();
  r = PanelPlacement::keepOnScreen(r, deps_.env.virtualScreen());
  move(r.topLeft());
  resize(r.size());
}

bool TFDropFrm::showPanel() {
  const TDropSettings& s = deps_.settings;
  if (s.BoxPos_Flg && size() != QSize(FDWidthOrg, FDHeightOrg))
    resize(FDWidthOrg, FDHeightOrg);
  if (!s.BoxPos_Flg || !s.BoxSize_Flg) {
    const WindowGeometry g = deps_.store.readGeometry();
    if (!s.BoxPos_Flg) {
      move(g.Left, g.Top);
      FD_left = g.Left;
    }
    if (!s.BoxSize_Flg)
      resize(g.Width, std::max(g.Height, PanelPlacement::kMinHeight));
  }
  show();
  const Hold hold(*this);
  layoutPass();
  return !closed_ && deps_.zoneCount >= 1;
}

void TFDropFrm::placeAt(const QPoint& at) {
  move(at);
  // Some window managers report a frameless window at (0,0) until it is
  // painted: place it once more when the event loop comes round.
  QPointer<TFDropFrm> self(this);
  QTimer::singleShot(0, this, [self, at] {
    if (self && self->pos() != at)
      self->move(at);
  });
}

void TFDropFrm::layoutPass() {
  applyActivation();
  applySpacing();
  setAlphaBlending(true);
  applyTransparentMode(deps_.settings.FormTPMode);
  layoutZones();
  distributeHeights();
  applyCaption();
  showHint();
  if (deps_.zoneCount < 1)
    close();
}

void TFDropFrm::applySpacing() {
  margins_ = PanelLayout::marginsForDpi(deps_.env.dpi());
}

void TFDropFrm::setAlphaBlending(bool on) {
  alphaBlending_ = on;
  setWindowOpacity(on ? PanelLayout::alphaFor(deps_.settings.Trns_Num) / 255.0 : 1.0);
}

void TFDropFrm::applyTransparentMode(bool on) {
  for (DropZone* z : zones_)
    z->setRaised(on);
  updateMask();
}

void TFDropFrm::layoutZones() {
  const auto zones = PanelLayout::zones(deps_.settings);
  for (int i = 0; i < PanelLayout::kZones; ++i) {
    DropZone* z = zones_.at(i);
    if (zones.at(i).shown) {
      z->setText(zones.at(i).caption);
      z->describe(zones.at(i).caption);
      z->show();
    } else {
      z->hide();
    }
  }
  deps_.zoneCount = PanelLayout::shownCount(zones);
  applyZone9Font();
}

void TFDropFrm::applyZone9Font() {
  DropZone* z9 = zones_.at(8);
  QFont font = panelFont();
  const int size =
      PanelLayout::zone9FontSize(z9->text(), deps_.settings.Font_Size, deps_.env.dpi());
  if (size > 0)
    font.setPointSize(size);
  z9->setFont(font);
}

void TFDropFrm::distributeHeights() {
  const int n = deps_.zoneCount;
  const int h = PanelLayout::zoneHeight(container_->height(), n, margins_);
  if (h < 0)
    return;
  const int width = container_->width() - margins_.left - margins_.right;
  int y = 0;
  for (DropZone* z : zones_) {
    if (z->isHidden()) {
      z->resize(width, h);
      continue;
    }
    y += margins_.top;
    z->setGeometry(margins_.left, y, width, h);
    y += h + margins_.bottom;
  }
  updateMask();
}

void TFDropFrm::updateMask() {
  if (!deps_.settings.FormTPMode || deps_.zoneCount < 1) {
    clearMask();
    return;
  }
  QRegion region;
  for (DropZone* z : zones_) {
    if (!z->isHidden())
      region += z->geometry().translated(container_->pos());
  }
  setMask(region);
}

void TFDropFrm::applyCaption() {
  const TDropSettings& s = deps_.settings;
  setWindowTitle(PanelLayout::windowCaption(s.Copy_Flg, s.FCopy_Flg, s.LangNum));
}

void TFDropFrm::showHint() {
  const PanelLayout::Hint hint = PanelLayout::hintFor(deps_.settings, deps_.zoneCount);
  if (hint != PanelLayout::Hint::None)
    deps_.user.message(PanelLayout::hintText(hint, deps_.settings.LangNum));
}

QFont TFDropFrm::panelFont() const {
  return PanelLayout::panelFont(deps_.settings);
}

void TFDropFrm::applyContainerFont() {
  container_->setFont(panelFont());
  QPalette p = container_->palette();
  p.setColor(QPalette::WindowText, PanelLayout::colorOf(deps_.settings.Font_Color));
  container_->setPalette(p);
}

void TFDropFrm::applyActivation() {
  applyContainerFont();
  container_->show();
  applyColors();
}

void TFDropFrm::applyPanelFont() {
  applyContainerFont();
  applyZone9Font();
}

void TFDropFrm::applyColors() {
  for (int group = 0; group < 4; ++group)
    PColorNum.at(group) = deps_.settings.colorOrDefault(group);
  for (DropZone* z : zones_)
    z->setColor(zoneColor(z->number()));
  if (hovered_ > 0)
    zone(hovered_)->setColor(PanelLayout::colorOf(PanelLayout::kHighlightColor));
}

void TFDropFrm::applyTransparency() {
  // Without blending (transparent mode switched off) only the value changes.
  setAlphaBlending(alphaBlending_);
  update();
}

void TFDropFrm::applyWindowModes(bool stayOnTop, bool sizeable) {
  // The panel takes the focus so that its zones can be used from the keyboard.
  Qt::WindowFlags flags = Qt::Tool;
  flags |= sizeable ? (Qt::CustomizeWindowHint | Qt::WindowTitleHint) : Qt::FramelessWindowHint;
  if (stayOnTop)
    flags |= Qt::WindowStaysOnTopHint;
  if (flags == windowFlags())
    return;
  const bool visible = isVisible();
  const QPoint at = pos();
  setWindowFlags(flags);
  if (visible) {
    show();
    placeAt(at);
  }
}

void TFDropFrm::followScreen() {
  move(PanelPlacement::followScreen(FD_left, x(), width(), deps_.env.virtualScreen()), y());
}

void TFDropFrm::setPopupMenu(QMenu* menu) {
  popup_ = menu;
}

void TFDropFrm::setChooser(ZoneChooser::Choose choose) {
  choose_ = std::move(choose);
}

QColor TFDropFrm::zoneColor(int number) const {
  return PanelLayout::colorOf(PColorNum.at(PanelLayout::groupOfZone(number)));
}

DropZone* TFDropFrm::zone(int number) const {
  return zones_.at(number - 1);
}

int TFDropFrm::zoneAt(const QPoint& pos) const {
  for (DropZone* z : zones_) {
    if (!z->isHidden() && z->geometry().translated(container_->pos()).contains(pos))
      return z->number();
  }
  return 0;
}

void TFDropFrm::hoverAt(const QPoint& pos) {
  hoverZone(zoneAt(pos));
}

void TFDropFrm::hoverZone(int k) {
  if (k == hovered_)
    return;
  leaveHovered();
  hovered_ = k;
  if (k > 0)
    zone(k)->setColor(PanelLayout::colorOf(PanelLayout::kHighlightColor));
  if (busy_)
    busyZone_ = k;
  else
    tellEntered(k);
}

void TFDropFrm::tellEntered(int k) {
  if (k > 0)
    deps_.drops.zoneEntered(k);
  else
    deps_.drops.backgroundEntered();
}

void TFDropFrm::leaveHovered() {
  if (hovered_ > 0) {
    zone(hovered_)->setColor(zoneColor(hovered_));
    if (!busy_)
      deps_.drops.zoneLeft(hovered_);
  } else if (hovered_ == 0 && !busy_) {
    deps_.drops.backgroundLeft();
  }
  hovered_ = -1;
}

void TFDropFrm::dragEnterEvent(QDragEnterEvent* event) {
  dragMoveEvent(event);
}

void TFDropFrm::dragMoveEvent(QDragMoveEvent* event) {
  if (!acceptAsCopy(event, DroppedUrls::anyIn(event->mimeData())))
    event->ignore();
  else
    hoverAt(event->position().toPoint());
}

void TFDropFrm::dragLeaveEvent(QDragLeaveEvent* event) {
  const bool fromZone = hovered_ > 0;
  leaveHovered();
  // Leaving the panel always crosses the background.
  if (busy_) {
    busyZone_ = 0;
  } else if (fromZone) {
    deps_.drops.backgroundEntered();
    deps_.drops.backgroundLeft();
  }
  event->accept();
}

void TFDropFrm::dropEvent(QDropEvent* event) {
  const DroppedUrls dropped = DroppedUrls::of(event->mimeData());
  if (!acceptAsCopy(event, !dropped.isEmpty())) {
    event->ignore();
    return;
  }
  hoverAt(event->position().toPoint());
  takeDrop(dropped);
}

void TFDropFrm::takeDrop(const DroppedUrls& dropped) {
  const int target = busy_ ? busyZone_ : std::max(hovered_, 0);
  // The drag is over: the zone gets its colour back, the zone number stays.
  if (hovered_ > 0)
    zone(hovered_)->setColor(zoneColor(hovered_));
  hovered_ = -1;
  if (!dropped.undecodable.isEmpty())
    deps_.user.errorMessage(dropped.undecodableMessage(deps_.settings.LangNum));
  if (dropped.paths.isEmpty())
    return;
  if (busy_) {
    pending_.append({target, dropped.paths});
    return;
  }
  runDrops({target, dropped.paths});
}

void TFDropFrm::runDrops(PendingDrop first) {
  // A drop taken is carried out, even when the panel is closed meanwhile.
  const Hold hold(*this);
  busy_ = true;
  QGuiApplication::setOverrideCursor(Qt::BusyCursor);
  pending_.append(first);
  bool firstDrop = true;
  while (!pending_.isEmpty()) {
    const PendingDrop next = pending_.takeFirst();
    // A drop that waited meets the zone it was dropped on, whatever was hovered since.
    if (!firstDrop)
      tellEntered(next.zone);
    firstDrop = false;
    deps_.drops.drop(next.paths);
  }
  QGuiApplication::restoreOverrideCursor();
  busy_ = false;
}

void TFDropFrm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  container_->setGeometry(kContainerLeft, kContainerTop, width() - kContainerLeft - kContainerRight,
                          height() - kContainerTop - kContainerBottom);
  distributeHeights();
}

void TFDropFrm::savePlace() {
  const TDropSettings& s = deps_.settings;
  WindowIni::PanelState state;
  if (!s.BoxPos_Flg)
    state.position = pos();
  if (!s.BoxSize_Flg)
    state.size = size();
  state.trnsNum = s.Trns_Num;
  if (const StoreResult written = deps_.store.write(state); !written)
    deps_.user.errorMessage(written.message(s.LangNum));
}

void TFDropFrm::hideEvent(QHideEvent* event) {
  // Our own hides are a close, which stores the place itself, and a change
  // of the window modes, which shows the panel again at once.
  if (event->spontaneous() && !closed_)
    savePlace();
  QWidget::hideEvent(event);
}

void TFDropFrm::closeEvent(QCloseEvent* event) {
  if (!closed_) {
    closed_ = true;
    emit closing();
    savePlace();
  }
  setAttribute(Qt::WA_DeleteOnClose, holds_ == 0);
  QWidget::closeEvent(event);
}

void TFDropFrm::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    applyActivation();
  QWidget::changeEvent(event);
}

void TFDropFrm::keyPressEvent(QKeyEvent* event) {
  const auto* focused = qobject_cast<const DropZone*>(focusWidget());
  switch (event->key()) {
  case Qt::Key_Up:
  case Qt::Key_Left:
    focusPreviousChild();
    break;
  case Qt::Key_Down:
  case Qt::Key_Right:
    focusNextChild();
    break;
  case Qt::Key_Return:
  case Qt::Key_Enter:
  case Qt::Key_Space:
    if (!focused) {
      QWidget::keyPressEvent(event);
      return;
    }
    chooseFor(focused->number());
    break;
  default:
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
}

void TFDropFrm::chooseFor(int zone) {
  if (!choose_)
    return;
  const Hold hold(*this);
  // The property zone skips folders; every other zone renames or copies them.
  const QList<QUrl> urls = choose_(zone, zone != 8);
  if (urls.isEmpty() || closed_)
    return;
  QMimeData chosen;
  chosen.setUrls(urls);
  // From here on it is a drop of these paths on the zone.
  hoverZone(zone);
  takeDrop(DroppedUrls::of(&chosen));
}

void TFDropFrm::contextMenuEvent(QContextMenuEvent* event) {
  if (popup_) {
    const Hold hold(*this);
    popup_->exec(event->globalPos());
  }
}
