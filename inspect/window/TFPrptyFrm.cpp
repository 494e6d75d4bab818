#include "TFPrptyFrm.h"

#include "CleanDialog.h"
#include "DocumentSources.h"
#include "FindingsView.h"
#include "PdfInfoPath.h"
#include "StandardSources.h"
#include "TDropSettings.h"
#include "WindowFit.h"
#include "WindowIni.h"
#include "findings/InspectFile.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QString guidanceText() {
  return QStringList{
      TFPrptyFrm::tr("【ファイルを配布する際は、プロパティの内容を確認します】"),
      QString(),
      TFPrptyFrm::tr("1.作成アプリケーションを利用して、"),
      TFPrptyFrm::tr(" ・保存ファイルプロパティを適切な内容に編集する"),
      TFPrptyFrm::tr("  (Word/Excel: "
                     "保存時にファイルプロパティから個人情報を削除するオプションがあります）　"),
      QString(),
      TFPrptyFrm::tr("2.エクスプローラーを利用して、"),
      TFPrptyFrm::tr(" ・ファイルのプロパティを実行し、編集/削除する"),
  }
      .join(u'\n');
}

void openInDesktop(const QString& fileName) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
}

} // namespace

TFPrptyFrm::TFPrptyFrm(const TDropSettings& settings, UserPort& user, ReportReaders readers,
                       CleanMaker cleaner)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint)
    , settings_(settings)
    , cleaner_(std::move(cleaner))
    , report_(settings, user, sink_, std::move(readers))
    , sources_(standardDocumentSources(settings, user, openInDesktop,
                                       [this](bool starting) { showOfficeStarting(starting); })) {
  setObjectName(QStringLiteral("FPrptyFrm"));
  setWindowTitle(tr("File プロパティ"));
  buildLayout();
  sink_.setMemo(JvMemo1);
  placeFromIni();
  report_.PdfInfoExists = !pdfInfoPath(settings.ExeDirPath).isEmpty();
  report_.setDocumentSources(sources_.get());
  report_.CheckCount = 0;
}

TFPrptyFrm::~TFPrptyFrm() = default;

void TFPrptyFrm::buildLayout() {
  setMinimumSize(300, 298);
  QFont small = font();
  small.setPointSize(9);
  setFont(small);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(buildButtonBar());

  Splitter1 = new QSplitter(Qt::Vertical, this);
  Splitter1->setObjectName(QStringLiteral("Splitter1"));
  Splitter1->setHandleWidth(3);
  Splitter1->setOpaqueResize(true);
  Splitter1->setChildrenCollapsible(false);
  Splitter1->addWidget(buildGuidance());
  Splitter1->addWidget(buildMemo());
  Splitter1->setStretchFactor(1, 1);
  Splitter1->setSizes({146, 400});
  if (settings_.Inspect_Flg) {
    Findings = new FindingsView(this);
    Findings->setObjectName(QStringLiteral("Findings"));
    Splitter1->addWidget(Findings);
    Splitter1->setStretchFactor(2, 1);
    Splitter1->setSizes({146, 250, 200});
  }
  layout->addWidget(Splitter1, 1);
  if (cleaner_)
    layout->addWidget(buildCleanBar());
}

QWidget* TFPrptyFrm::buildButtonBar() {
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("Panel2"));
  panel->setFixedHeight(36);
  BitBtn1 =
      new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), tr("閉じる"), panel);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setFixedSize(81, 25);
  connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
  Label1 = new QLabel(tr("プロパティ・チェックファイル数："), panel);
  Label1->setObjectName(QStringLiteral("Label1"));
  // At the narrowest window the caption needs two lines beside the button.
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Edit1 = new QLineEdit(QStringLiteral("0"), panel);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setFixedWidth(62);
  Edit1->setReadOnly(true);
  Label1->setBuddy(Edit1);
  Edit1->setAccessibleName(Label1->text());

  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(6, 2, 6, 2);
  row->addWidget(BitBtn1);
  row->addWidget(Label1, 1);
  row->addWidget(Edit1);
  return panel;
}

QWidget* TFPrptyFrm::buildGuidance() {
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setMinimumHeight(100);
  Label2 = new QLabel(guidanceText(), panel);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setWordWrap(true);
  Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label2->setMinimumHeight(88);
  auto* box = new QVBoxLayout(panel);
  box->setContentsMargins(6, 6, 6, 6);
  box->addWidget(Label2);
  return panel;
}

QWidget* TFPrptyFrm::buildMemo() {
  auto* panel = new QWidget(this);
  JvMemo1 = new QPlainTextEdit(panel);
  JvMemo1->setObjectName(QStringLiteral("JvMemo1"));
  JvMemo1->setReadOnly(true);
  JvMemo1->setAccessibleName(tr("プロパティの内容"));
  JvMemo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  JvMemo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  JvMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The office takes seconds to start: the report would look empty meanwhile.
  OfficeNotice = new QLabel(tr("オフィスを起動しています。数秒お待ちください…"), panel);
  OfficeNotice->setObjectName(QStringLiteral("OfficeNotice"));
  OfficeNotice->hide();
  auto* box = new QVBoxLayout(panel);
  box->setContentsMargins(8, 6, 8, 8);
  box->addWidget(OfficeNotice);
  box->addWidget(JvMemo1);
  return panel;
}

QWidget* TFPrptyFrm::buildCleanBar() {
  auto* panel = new QWidget(this);
  CleanButton = new QPushButton(tr("クリーンコピーを作成..."), panel);
  CleanButton->setObjectName(QStringLiteral("CleanButton"));
  CleanButton->setAccessibleName(CleanButton->text());
  CleanButton->setEnabled(false);
  connect(CleanButton, &QPushButton::clicked, this, &TFPrptyFrm::openCleanDialog);
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(6, 2, 6, 4);
  row->addStretch();
  row->addWidget(CleanButton);
  return panel;
}

QString TFPrptyFrm::cleanCandidate() const {
  const QString chosen = Findings ? Findings->selectedPath() : QString();
  if (!chosen.isEmpty() || reported_.isEmpty())
    return chosen;
  return reported_.last();
}

void TFPrptyFrm::openCleanDialog() {
  const QString path = cleanCandidate();
  if (path.isEmpty())
    return;
  auto* dialog =
      new CleanDialog({path}, {settings_.LangNum, settings_.Clean_Suffix, cleaner_}, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->show();
}

void TFPrptyFrm::showOfficeStarting(bool starting) {
  OfficeNotice->setVisible(starting);
}

void TFPrptyFrm::placeFromIni() {
  const WindowGeometry stored =
      WindowIni::readGeometry(settings_, WindowIni::Window::PropertyWindow);
  int left = stored.Left;
  // Only the horizontal position is pulled back onto the desktop (all monitors together).
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect desktop = screen->virtualGeometry();
    const int desktopRight = desktop.x() + desktop.width();
    if (left < desktop.x())
      left = desktop.x();
    else if (left + kDesignedWidth > desktopRight)
      left = desktopRight - kDesignedWidth;
  }
  move(left, stored.Top);
  resize(stored.Width, stored.Height);
}

void TFPrptyFrm::UpdateFileSummary(const QString& fileName) {
  // A run may let events run (a close among them): the window goes only after the last run.
  ++runs_;
  reported_ << fileName;
  if (CleanButton)
    CleanButton->setEnabled(true);
  const int firstLine = JvMemo1->document()->isEmpty() ? 0 : JvMemo1->blockCount();
  if (const std::optional<int> count = report_.UpdateFileSummary(fileName))
    Edit1->setText(QString::number(*count));
  // The new report from its first line, the file's name, not from its end.
  JvMemo1->verticalScrollBar()->setValue(firstLine);
  JvMemo1->horizontalScrollBar()->setValue(0);
  if (Findings && !closing_)
    Findings->addInspection(inspectFile(fileName), settings_.LangNum);
  if (--runs_ == 0 && closing_)
    deleteLater();
}

void TFPrptyFrm::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) {
    WindowFit::placeBesidePanel(*this);
    WindowFit::fitToScreen(*this);
  }
  QWidget::showEvent(event);
}

void TFPrptyFrm::closeEvent(QCloseEvent* event) {
  if (!closing_) {
    closing_ = true;
    // Own size without the window manager's frame, so that the window keeps
    // its size from one opening to the next.
    WindowIni::writeGeometry(settings_, WindowIni::Window::PropertyWindow,
                             {x(), y(), width(), height()});
    emit closed();
    if (runs_ == 0)
      deleteLater();
  }
  event->accept();
}
