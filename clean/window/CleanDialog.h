#pragma once

#include "CleanJob.h"
#include "findings/Finding.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// Asks what a clean copy of the files should also remove, makes the copies
// off the GUI thread and tells what became of each. What always goes is
// shown checked and fixed; what changes the document's content is offered
// only where the files hold it; a signed PDF needs the user's consent.
class CleanDialog : public QDialog {
  Q_OBJECT
public:
  struct Setup {
    int langNum = 0;
    QString suffix = QStringLiteral("_clean"); // the ini's choice for the copy's name
    CleanMaker maker;                          // makeCleanCopy and the journal in the program
  };

  CleanDialog(const QStringList& paths, Setup setup, QWidget* parent = nullptr);

  // The request for every file as the boxes stand now.
  QList<CleanRequest> requests() const;
  bool running() const { return running_; }

  QList<QCheckBox*> AlwaysBoxes;
  QList<QCheckBox*> AskedBoxes; // in the order of askedChoices()
  QLabel* SignedWarning = nullptr;
  QCheckBox* ForceBox = nullptr;
  QProgressBar* Progress = nullptr;
  QPlainTextEdit* Results = nullptr;
  QPushButton* MakeButton = nullptr;
  QPushButton* CloseButton = nullptr;

signals:
  // Every copy asked for has been made or refused.
  void allDone();

private:
  QWidget* buildAlwaysGroup();
  QWidget* buildAskedGroup();
  QWidget* buildSignedPart();
  QWidget* buildButtons();
  void start();
  void showOutcome(const CleanOutcome& outcome);
  void finish();

  QStringList paths_;
  Setup setup_;
  QList<Inspection> inspections_;
  bool running_ = false;
};
