/*
 * Builds the clean-copy dialog. The constructor inspects every file, and the results decide which
 * optional removals are offered and whether the signed-PDF consent appears. requests() turns the
 * boxes into one CleanRequest per file. start() freezes the choices and runs a CleanJob. Each
 * cleaned signal adds that file's result text, and finished hides the progress and emits allDone.
 */
#include "CleanDialog.h"

#include "CleanChoices.h"
#include "CleanResultText.h"
#include "ExtensionGroup.h"
#include "findings/FindingEscape.h"
#include "findings/FindingSummary.h"
#include "findings/InspectFile.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

QString askedLabel(FindingCategory category) {
  switch (category) {
  case FindingCategory::Hidden:
    return CleanDialog::tr("非表示の内容（テキスト・行・列・シート・スライド・図形）");
  case FindingCategory::Notes:
    return CleanDialog::tr("スピーカーノート");
  case FindingCategory::Embedded:
    return CleanDialog::tr("添付ファイルと埋め込みオブジェクト");
  case FindingCategory::Macro:
    return CleanDialog::tr("マクロ");
  default:
    // Every category other than the four above is labelled as external links. Only the five asked
    // categories reach this function.
    return CleanDialog::tr("外部リンク");
  }
}

QCheckBox* namedBox(const QString& text, QWidget* parent) {
  auto* box = new QCheckBox(text, parent);
  // The accessible name matches the visible text.
  box->setAccessibleName(text);
  return box;
}

QString shownNames(const QStringList& paths) {
  QStringList names;
  for (const QString& path : paths)
    names << escapedForDisplay(fileNamePart(path));
  return names.join(QStringLiteral(", "));
}

} // namespace

CleanDialog::CleanDialog(const QStringList& paths, Setup setup, QWidget* parent)
    : QDialog(parent)
    , paths_(paths)
    , setup_(std::move(setup)) {
  setObjectName(QStringLiteral("CleanDialog"));
  setWindowTitle(tr("クリーンコピーを作成"));
  // Inspection runs here, on the GUI thread, before any widget is built.
  for (const QString& path : paths_)
    inspections_ << inspectFile(path);
  auto* files = new QLabel(tr("対象: %1").arg(shownNames(paths_)), this);
  files->setObjectName(QStringLiteral("FilesLabel"));
  files->setTextFormat(Qt::PlainText);
  files->setWordWrap(true);
  Results = new QPlainTextEdit(this);
  Results->setObjectName(QStringLiteral("Results"));
  Results->setReadOnly(true);
  Results->setAccessibleName(tr("結果"));
  Results->setMinimumHeight(120);
  // Results stays hidden until start().
  Results->hide();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(files);
  layout->addWidget(buildAlwaysGroup());
  layout->addWidget(buildAskedGroup());
  layout->addWidget(buildSignedPart());
  layout->addWidget(Results, 1);
  layout->addWidget(buildButtons());
}

QWidget* CleanDialog::buildAlwaysGroup() {
  auto* group = new QGroupBox(tr("常に削除するもの"), this);
  auto* grid = new QGridLayout(group);
  const QList<FindingCategory> categories = alwaysRemovedCategories();
  for (int i = 0; i < categories.size(); ++i) {
    QCheckBox* box = namedBox(categoryLabel(categories.at(i)).in(setup_.langNum), group);
    box->setChecked(true);
    box->setEnabled(false);
    // Three boxes per row: the fifth category (i = 4) goes to row 1, column 1.
    grid->addWidget(box, i / 3, i % 3);
    AlwaysBoxes << box;
  }
  return group;
}

QWidget* CleanDialog::buildAskedGroup() {
  auto* group = new QGroupBox(tr("指定したときだけ削除するもの（内容が変わります）"), this);
  auto* box = new QVBoxLayout(group);
  const FoundInFiles found = FoundInFiles::of(inspections_);
  for (const AskedChoice& choice : askedChoices()) {
    QCheckBox* check = namedBox(askedLabel(choice.category), group);
    // Offered only where there is something to remove.
    if (!found.has(choice.category)) {
      check->setEnabled(false);
      check->setToolTip(tr("このファイルにはありません"));
    }
    box->addWidget(check);
    AskedBoxes << check;
  }
  return group;
}

QWidget* CleanDialog::buildSignedPart() {
  auto* panel = new QWidget(this);
  SignedWarning = new QLabel(tr("電子署名のあるPDFです。コピーでは署名が無効になります。"), panel);
  SignedWarning->setObjectName(QStringLiteral("SignedWarning"));
  SignedWarning->setWordWrap(true);
  ForceBox = namedBox(tr("署名が無効になることを承知で作成する"), panel);
  ForceBox->setObjectName(QStringLiteral("ForceBox"));
  auto* box = new QVBoxLayout(panel);
  box->setContentsMargins(0, 0, 0, 0);
  box->addWidget(SignedWarning);
  box->addWidget(ForceBox);
  // isVisibleTo(this) in requests() depends on this visibility, so a checked ForceBox has no
  // effect when no file is signed.
  panel->setVisible(FoundInFiles::of(inspections_).signedPdf);
  return panel;
}

QWidget* CleanDialog::buildButtons() {
  auto* panel = new QWidget(this);
  Progress = new QProgressBar(panel);
  Progress->setObjectName(QStringLiteral("Progress"));
  Progress->setAccessibleName(tr("作成しています"));
  // A range of 0 to 0 makes the bar a busy indicator with no percentage.
  Progress->setRange(0, 0);
  Progress->hide();
  MakeButton = new QPushButton(tr("作成"), panel);
  MakeButton->setObjectName(QStringLiteral("MakeButton"));
  MakeButton->setAccessibleName(MakeButton->text());
  MakeButton->setDefault(true);
  CloseButton = new QPushButton(tr("閉じる"), panel);
  CloseButton->setObjectName(QStringLiteral("CloseButton"));
  CloseButton->setAccessibleName(CloseButton->text());
  connect(MakeButton, &QPushButton::clicked, this, &CleanDialog::start);
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(Progress, 1);
  row->addStretch();
  row->addWidget(MakeButton);
  row->addWidget(CloseButton);
  return panel;
}

QList<CleanRequest> CleanDialog::requests() const {
  CleanOptions options;
  const QList<AskedChoice> choices = askedChoices();
  // The option each box sets is reached through the pointer-to-member stored in askedChoices().
  for (int i = 0; i < choices.size(); ++i)
    options.*(choices.at(i).option) =
        AskedBoxes.at(i)->isEnabled() && AskedBoxes.at(i)->isChecked();
  // isVisibleTo is used rather than isVisible so that the answer holds even before the dialog
  // itself is shown.
  options.force = ForceBox->isVisibleTo(this) && ForceBox->isChecked();
  QList<CleanRequest> list;
  for (const QString& path : paths_) {
    // Every file receives the same options and the same name suffix.
    list << CleanRequest{path, options, setup_.suffix};
  }
  return list;
}

void CleanDialog::start() {
  // The requests are taken before the boxes are disabled. requests() reads isEnabled, so disabling
  // the boxes first would turn every asked option off.
  const QList<CleanRequest> list = requests();
  running_ = true;
  for (QCheckBox* box : AskedBoxes)
    box->setEnabled(false);
  ForceBox->setEnabled(false);
  // finish() never enables this button again, so the dialog makes the copies only once.
  MakeButton->setEnabled(false);
  Progress->show();
  Results->clear();
  Results->show();
  auto* job = new CleanJob(list, setup_.maker);
  connect(job, &CleanJob::cleaned, this, &CleanDialog::showOutcome);
  connect(job, &CleanJob::finished, this, &CleanDialog::finish);
  job->start();
}

void CleanDialog::showOutcome(const CleanOutcome& outcome) {
  // A blank line between files.
  if (!Results->document()->isEmpty())
    Results->appendPlainText(QString());
  Results->appendPlainText(CleanResultText::of(outcome, setup_.langNum));
}

void CleanDialog::finish() {
  // Focus moves to Close, since Make stays disabled.
  running_ = false;
  Progress->hide();
  CloseButton->setFocus();
  emit allDone();
}
