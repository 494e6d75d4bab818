#pragma once

#include "CleanJob.h"
#include "MemoSink.h"
#include "PropertyReport.h"

#include <QWidget>

#include <memory>

class DocumentSources;
class FindingsView;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSplitter;

// The always-on-top window in which the property reports accumulate. Created
// on demand, it reads its place from the ini file, and on close writes it
// back and frees itself.
class TFPrptyFrm : public QWidget {
  Q_OBJECT
public:
  // Width the window has before the stored size applies; the horizontal
  // pull-back onto the desktop reckons with it.
  static constexpr int kDesignedWidth = 300;

  TFPrptyFrm(const TDropSettings& settings, UserPort& user, ReportReaders readers,
             CleanMaker cleaner = {});
  ~TFPrptyFrm() override;

  // Appends the report of one file, and what else travels with it; the
  // counter box follows when the run completes.
  void UpdateFileSummary(const QString& fileName);

  PropertyReport& report() { return report_; }

  // The file a clean copy is offered for: the one chosen among the findings,
  // else the newest one reported.
  QString cleanCandidate() const;

  QPushButton* CleanButton = nullptr;

signals:
  // The window is closing: whoever holds it lets go, it frees itself.
  void closed();

protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void buildLayout();
  QWidget* buildButtonBar();
  QWidget* buildGuidance();
  QWidget* buildMemo();
  QWidget* buildCleanBar();
  void openCleanDialog();
  void placeFromIni();
  void showOfficeStarting(bool starting);

  const TDropSettings& settings_;
  CleanMaker cleaner_;
  QStringList reported_;
  QPushButton* BitBtn1 = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLabel* Label2 = nullptr;
  QSplitter* Splitter1 = nullptr;
  QPlainTextEdit* JvMemo1 = nullptr;
  QLabel* OfficeNotice = nullptr;
  // What else travels with each file; present while Inspect_Flg is on.
  FindingsView* Findings = nullptr;
  MemoSink sink_;
  PropertyReport report_;
  // One set of sources (an office process among them) serves the window's life.
  std::unique_ptr<DocumentSources> sources_;
  int runs_ = 0;
  bool closing_ = false;
};
