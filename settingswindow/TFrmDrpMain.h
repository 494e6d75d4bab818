#pragma once

#include "DesktopServices.h"
#include "MenuServices.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>

class DispatcherDropPort;
class DropDispatcher;
class DropPanelControl;
class DrpActions;
class FooterTab;
class HeaderTab;
class HistoryWindow;
class MenuCommands;
class PropertyTab;
class QScrollArea;
class QTabWidget;
class TabContext;
class TabDialogs;
class TrayIcon;

// The settings window: the program's main window. It owns the settings
// record's life cycle, the drop panel and the tray icon; closing it ends
// the program.
class TFrmDrpMain : public QMainWindow {
  Q_OBJECT
public:
  explicit TFrmDrpMain(const DesktopServices& services, MenuServices menus = {});
  ~TFrmDrpMain() override;

  // Shows the window, or starts in the tray when ICON_Flg asks for it.
  void startUp();
  // A second start asked this instance to come forward.
  void comeForward();

  void FDropWShowExecute();
  void NormalFrmExecute();
  void StayONTopExecute();
  void FrmSizeableExecute();
  void FrmTPModeExecute();
  void PrgExitExecute();
  void UndoLastDropExecute();
  void ShowHistoryExecute();
  // The system's minimize command reached the window.
  void minimizeToTray();
  // Before a restart: NormalFrm with the save at hide; false when the save
  // failed, which has been shown, and the window is back.
  bool hideForRestart();
  // The program starts anew: what must survive has been saved, the panel
  // keeps its place, and the program ends without the close question.
  void ARestart();
  // The desktop session ends (logout, SIGTERM): the program ends as a close
  // does, without the question. Once only.
  void endSession();

  DrpActions& actions() const { return *actions_; }
  MenuCommands& menuCommands() const { return *menuCommands_; }
  DropPanelControl& panels() const { return *panels_; }
  TrayIcon& tray() const { return *tray_; }
  // The pages are made on first use (see ensurePages()).
  QTabWidget* pages() const { return built().pages_; }
  HeaderTab* headerTab() const { return built().headerTab_; }
  FooterTab* footerTab() const { return built().footerTab_; }
  PropertyTab* propertyTab() const { return built().propertyTab_; }
  PropertyCheckPort& propertyCheck() const { return *propertyCheck_; }
  // The open history window; null while none is open.
  HistoryWindow* history() const;
  DropDispatcher& dispatcher() const { return *dispatcher_; }
  DispatcherDropPort& dropPort() const { return *dropPort_; }

signals:
  // The close went through: the program ends.
  void programEnded();
  // ARestart: the program is to start anew and this instance to end.
  void restartRequested();

protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void formCreate();
  void buildWindow();
  void buildPages();
  // Makes the pages when the window is first shown or they are first asked for.
  void ensurePages();
  const TFrmDrpMain& built() const {
    const_cast<TFrmDrpMain*>(this)->ensurePages();
    return *this;
  }
  void addPageKeys();
  void applyInterfaceFont();
  void applyWindowGeometry();
  void fitWindow();
  void firstDisplay();
  void hideSettingsWindow();
  void showSettingsWindow();
  void restoreFirstPosition();
  void applyStayOnTop();
  void saveWindowFlag(int k);
  // A save answers an empty text or the error to show.
  void showSaveError(const QString& error);
  void syncGeometryToRecord();
  void watchScreens();
  int desktopWidth() const;

  void syncChecks();
  void finishClose();
  void dropFinished();

  DesktopServices services_;
  TDropSettings& settings_;
  std::unique_ptr<PropertyCheckPort> propertyCheck_;
  std::unique_ptr<DropDispatcher> dispatcher_;
  std::unique_ptr<DispatcherDropPort> dropPort_;
  DrpActions* actions_ = nullptr;
  MenuServices menus_;
  MenuCommands* menuCommands_ = nullptr;
  DropPanelControl* panels_ = nullptr;
  TrayIcon* tray_ = nullptr;
  QTabWidget* pages_ = nullptr;
  QScrollArea* scroller_ = nullptr;
  std::unique_ptr<TabContext> tabContext_;
  std::unique_ptr<TabDialogs> dialogs_;
  HeaderTab* headerTab_ = nullptr;
  FooterTab* footerTab_ = nullptr;
  PropertyTab* propertyTab_ = nullptr;
  QPointer<HistoryWindow> history_;
  bool shown_ = false; // the check mark of NormalFrm
  bool ended_ = false; // finishClose has run
};
