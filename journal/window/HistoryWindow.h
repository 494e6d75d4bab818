#pragma once

#include <QWidget>

#include <QtGlobal>

class DropJournal;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class UserPort;
struct TDropSettings;

// The history of drops: the newest drops of the journal first, each opening
// onto its steps and what became of them at an undo; the chosen drop can be
// undone. Frees itself when closed.
class HistoryWindow : public QWidget {
  Q_OBJECT
public:
  HistoryWindow(DropJournal& journal, UserPort& user, const TDropSettings& settings,
                QWidget* parent = nullptr);

  // Reads the journal again; the chosen drop stays chosen and open rows open.
  void reload();

  QTreeWidget* drops() const { return drops_; }
  QPushButton* undoButton() const { return undoButton_; }
  // Why the journal could not be read; hidden while it can.
  QLabel* problem() const { return problem_; }

protected:
  void showEvent(QShowEvent* event) override;

private:
  void reloadOpening(qint64 alsoOpen);
  void build();
  QWidget* buildButtons();
  void undoChosen();
  void showSteps(QTreeWidgetItem* row);
  void showProblem(const QString& detail);
  void updateButtons();
  QTreeWidgetItem* rowOf(qint64 dropId) const;

  DropJournal& journal_;
  UserPort& user_;
  const TDropSettings& settings_;
  QLabel* problem_ = nullptr;
  QTreeWidget* drops_ = nullptr;
  QPushButton* undoButton_ = nullptr;
};
