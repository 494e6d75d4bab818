#pragma once

#include "PanelEnvironment.h"
#include "PanelLayout.h"
#include "TDropSettings.h"
#include "ZoneChooser.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <array>

class DropZone;
struct DroppedUrls;
class PanelDropPort;
class PanelStore;
class QMenu;
class UserPort;

// The floating drop panel: up to nine zones stacked from top to bottom.
// It exists only while shown; closing it deletes it.
class TFDropFrm : public QWidget {
  Q_OBJECT
public:
  struct Deps {
    TDropSettings& settings;
    PanelStore& store;
    PanelDropPort& drops;
    UserPort& user;
    PanelEnvironment env;
    int& zoneCount; // ZoneCount outlives the panel
  };

  explicit TFDropFrm(const Deps& deps, QWidget* parent = nullptr);
  ~TFDropFrm() override;

  int FD_left = 50;
  int FDWidthOrg = 150;
  int FDHeightOrg = 243;
  std::array<int, 4> PColorNum{};

  // Showing steps, show, and the layout pass. False when the panel closed
  // itself because no zone is enabled.
  bool showPanel();
  // Window flags of the two window modes; a shown panel stays where it is.
  // Moves the panel, and once more after the first paint.
  void placeAt(const QPoint& at);
  void applyWindowModes(bool stayOnTop, bool sizeable);
  void applySpacing();
  // Bevels and the click-through gaps of transparent mode.
  void applyTransparentMode(bool on);
  void setAlphaBlending(bool on);
  void distributeHeights();
  void applyCaption();
  void applyActivation();
  void applyColors();
  // The panel font of the settings for the zones, zone 9 with its size rule.
  void applyPanelFont();
  // The transparency of the settings changed (Trns_Num).
  void applyTransparency();
  // The monitor arrangement changed.
  void followScreen();
  void setPopupMenu(QMenu* menu);
  // How Enter on a focused zone asks for the paths to drop on it.
  void setChooser(ZoneChooser::Choose choose);

  DropZone* zone(int number) const;
  QWidget* container() const { return container_; }
  PanelLayout::ZoneMargins margins() const { return margins_; }
  // The zone under the point (panel coordinates), 0 for the background.
  int zoneAt(const QPoint& pos) const;
  bool isBusy() const { return busy_; }

signals:
  void closing();

protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  class Hold;
  struct PendingDrop {
    int zone;
    QStringList paths;
  };

  void create();
  void layoutPass();
  void layoutZones();
  void applyZone9Font();
  void applyContainerFont();
  void showHint();
  QFont panelFont() const;
  // Place, size and transparency in one write; a failure is shown.
  void savePlace();
  // The zone's own colour, not the highlight of a hovered zone.
  QColor zoneColor(int number) const;
  void hoverAt(const QPoint& pos);
  void hoverZone(int k);
  // A drop taken on the hovered zone, by the mouse or the keyboard.
  void takeDrop(const DroppedUrls& dropped);
  void chooseFor(int zone);
  void leaveHovered();
  // The port hears of zone k entered, 0 the background.
  void tellEntered(int k);
  void runDrops(PendingDrop first);
  void updateMask();

  Deps deps_;
  QWidget* container_ = nullptr;
  std::array<DropZone*, PanelLayout::kZones> zones_{};
  PanelLayout::ZoneMargins margins_;
  QMenu* popup_ = nullptr;
  ZoneChooser::Choose choose_;
  int hovered_ = -1; // -1 nothing yet, 0 background, 1..9 a zone
  bool busy_ = false;
  int busyZone_ = 0; // what a drop arriving during a running one is meant for
  QList<PendingDrop> pending_;
  // Work of the panel that lets events run (a message box, a drop, the popup
  // menu) holds it: a close meanwhile frees it only when that work returns.
  int holds_ = 0;
  bool closed_ = false;
  bool alphaBlending_ = true;
};
