#pragma once

#include <QObject>

#include <array>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

// Every command of the program as an action, and the menus, tool bar and
// popup menus that show them. Entries whose caption differs from their
// action's are mirrors that follow the action's check and enabled state.
class DrpActions : public QObject {
  Q_OBJECT
public:
  explicit DrpActions(QWidget* window);

  QAction* FDropWShow;
  QAction* NormalFrm;
  QAction* StayONTop;
  QAction* FrmSizeable;
  QAction* FrmTPMode;
  QAction* PrgExit;
  QAction* Hcontents;
  QAction* Action1; // the help's keyword index
  QAction* About;
  QAction* Lang0;
  QAction* Lang1;
  std::array<QAction*, 5> Theme; // Theme0 .. Theme4
  // The journal of drops: undo of the newest drop, and the history window.
  QAction* UndoLastDrop;
  QAction* ShowHistory;

  QMenu* fileMenu() const { return fileMenu_; }
  QMenu* helpMenu() const { return helpMenu_; }
  // The popup menu of the settings window and of the tray icon.
  QMenu* PopupActionBar3() const { return popupActionBar3_; }
  // The popup menu of the drop panel.
  QMenu* PopupMenu1() const { return popupMenu1_; }

  void fillMenuBar(QMenuBar* bar);
  void fillToolBar(QToolBar* bar);
  // The tool buttons of the tool bar, for the lifecycle's "No" answer.
  QAction* normalFrmButton() const { return normalFrmButton_; }

private:
  QAction* makeAction(const QString& text, bool checkable);
  QAction* mirror(QAction* source, const QString& text);

  QWidget* window_;
  void makeMenuActions();
  void makeJournalActions();
  QMenu* addLanguageMenu(QMenu* parent);
  QMenu* addThemeMenu(QMenu* parent);
  void fillHelpMenu(QMenuBar* bar);

  QMenu* fileMenu_ = nullptr;
  QMenu* helpMenu_ = nullptr;
  QMenu* popupActionBar3_ = nullptr;
  QMenu* popupMenu1_ = nullptr;
  QAction* normalFrmButton_ = nullptr;
};
