/*
 * Holds at most one live drop panel through a guarded pointer. toggle builds the panel from the
 * shared settings, store, drop port and user port. When the panel closes, it moves to closed_
 * instead of being deleted, and endPanels frees everything held there. The apply methods forward
 * settings edits to the panel only while it exists, and existsChanged reports when a panel appears
 * or goes.
 */
#include "DropPanelControl.h"

#include "TDropSettings.h"
#include "TFDropFrm.h"

#include <utility>

DropPanelControl::DropPanelControl(TDropSettings& settings, PanelStore& store, PanelDropPort& drops,
                                   UserPort& user, PanelEnvironment env, QObject* parent)
    : QObject(parent)
    , settings_(settings)
    , store_(store)
    , drops_(drops)
    , user_(user)
    , env_(std::move(env)) {}

void DropPanelControl::toggle(bool atOrigin) {
  if (panel_) {
    closePanel();
    return;
  }
  // ZoneCount is passed as it stands when the panel is built; later changes do not reach this
  // panel.
  auto* panel = new TFDropFrm({settings_, store_, drops_, user_, env_, ZoneCount});
  panel_ = panel;
  connect(panel, &TFDropFrm::closing, this, &DropPanelControl::panelClosing);
  panel->setPopupMenu(popup_);
  // The stored place is read before the spacing and window modes are applied, and it is applied
  // again by placeAt after the panel shows.
  const QPoint noted = atOrigin ? QPoint(100, 100) : panel->pos();
  if (!atOrigin)
    panel->applySpacing();
  panel->applyWindowModes(settings_.FormStyle, settings_.FormSizeable);
  emit existsChanged(true);
  // When showPanel returns false, no placement happens, but the panel stays as panel_ and
  // existsChanged(true) has already gone out.
  if (!panel->showPanel())
    return;
  panel->placeAt(noted);
}

void DropPanelControl::closePanel() {
  if (panel_)
    panel_->close();
}

void DropPanelControl::endPanels() {
  closePanel();
  // closed_ is emptied before anything is deleted, so a closing signal during a delete cannot
  // change the list being walked; entries already freed hold null, and deleting null does nothing.
  for (const QPointer<TFDropFrm>& panel : std::exchange(closed_, {}))
    delete panel.data();
}

void DropPanelControl::rebuild() {
  if (!panel_)
    return;
  closePanel();
  // A new panel comes only if the closing handler has cleared panel_ by the time toggle runs;
  // otherwise toggle would close it again.
  toggle();
}

void DropPanelControl::panelClosing() {
  // Closing signals from panels other than the current one are ignored, so an older panel cannot
  // clear a newer one.
  if (sender() != panel_.data())
    return;
  // Entries whose panel was freed elsewhere are dropped first, so the list does not grow with dead
  // pointers.
  closed_.removeIf([](const QPointer<TFDropFrm>& freed) { return freed.isNull(); });
  closed_ << panel_;
  panel_ = nullptr;
  emit existsChanged(false);
}

void DropPanelControl::applyWindowModes() {
  if (panel_)
    panel_->applyWindowModes(settings_.FormStyle, settings_.FormSizeable);
}

void DropPanelControl::applyTransparentMode() {
  if (!panel_)
    return;
  panel_->applySpacing();
  panel_->setAlphaBlending(settings_.FormTPMode);
  panel_->applyTransparentMode(settings_.FormTPMode);
  panel_->distributeHeights();
}

void DropPanelControl::followScreen() {
  if (panel_)
    panel_->followScreen();
}

void DropPanelControl::applyCaption() {
  if (panel_)
    panel_->applyCaption();
}

void DropPanelControl::applyColors() {
  if (panel_)
    panel_->applyColors();
}

void DropPanelControl::applyFont() {
  if (panel_)
    panel_->applyPanelFont();
}

void DropPanelControl::applyTransparency() {
  if (panel_)
    panel_->applyTransparency();
}
