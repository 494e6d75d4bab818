#pragma once

#include "findings/Finding.h"

#include <QWidget>

class QLabel;
class QTreeWidget;

// The property window's second part: what else travels with each file
// reported, grouped by category with counts, each row its value and where it
// sits in the file, under a summary of the newest file. Every text from a
// file is shown escaped, as plain text.
class FindingsView : public QWidget {
  Q_OBJECT
public:
  explicit FindingsView(QWidget* parent = nullptr);

  // Adds one file's findings at the top; langNum chooses their language.
  void addInspection(const Inspection& inspection, int langNum);
  // The file of the row the user selected; empty when none is.
  QString selectedPath() const;

  QLabel* SummaryLabel = nullptr;
  QTreeWidget* FindingsTree = nullptr;
};
