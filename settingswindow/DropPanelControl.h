#pragma once

#include "PanelEnvironment.h"
#include "TFDropFrm.h"

#include <QList>
#include <QObject>
#include <QPointer>

class PanelDropPort;
class PanelStore;
class QMenu;
class UserPort;
struct TDropSettings;

// Owns the one drop panel: creates it on demand, closes it, and carries
// the window modes of the settings record over to it.
class DropPanelControl : public QObject {
  Q_OBJECT
public:
  DropPanelControl(TDropSettings& settings, PanelStore& store, PanelDropPort& drops, UserPort& user,
                   PanelEnvironment env, QObject* parent = nullptr);

  TFDropFrm* panel() const { return panel_; }
  bool exists() const { return panel_ != nullptr; }
  // Closes an existing panel, else creates and shows one; at the origin
  // (100, 100) instead of its stored place when asked.
  void toggle(bool atOrigin = false);
  void closePanel();
  // Closes the panel and frees it now, with every panel closed before that
  // still waits for an event loop to free it: they work with the settings
  // and the drop port, which end with the window.
  void endPanels();
  // Close and create anew, so that the panel shows the current settings.
  void rebuild();
  void applyWindowModes();
  void applyTransparentMode();
  void followScreen();
  // Settings edits that an open panel shows at once; without a panel
  // they do nothing.
  void applyCaption();
  void applyColors();
  void applyFont();
  void applyTransparency();
  void setPopupMenu(QMenu* menu) { popup_ = menu; }

  int ZoneCount = 0; // zones shown by the most recent layout pass

signals:
  void existsChanged(bool exists);

private:
  void panelClosing();

  TDropSettings& settings_;
  PanelStore& store_;
  PanelDropPort& drops_;
  UserPort& user_;
  PanelEnvironment env_;
  QMenu* popup_ = nullptr;
  QPointer<TFDropFrm> panel_;
  QList<QPointer<TFDropFrm>> closed_;
};
