#include "TAboutBox.h"

#include "AboutLinkLabel.h"
#include "AboutTexts.h"
#include "ConfigSwitch.h"
#include "Contrast.h"
#include "ProductInfo.h"
#include "TDropSettings.h"
#include "WindowFit.h"
#include "pdf/PdfReaderCredit.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

constexpr QSize kClientSize{294, 272};
constexpr QSize kPanelSize{278, 218};
constexpr int kMemoWidth = 215;
const QColor kSilver{192, 192, 192};

// Themes 1 to 4 paint the panel themselves; the designed silver shows
// without a theme.
bool themed(int styleNum) {
  return styleNum >= 1 && styleNum <= 4;
}

AboutLinkLabel::Colors linkColors(int styleNum) {
  if (styleNum == 2)
    return {Qt::white, QApplication::palette().color(QPalette::Highlight)};
  return {Qt::black, Qt::blue};
}

QLabel* caption(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget* owner, const TDropSettings& settings, ConfigSwitch& configSwitch,
                     UrlOpener openUrl)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
    , settings_(settings)
    , configSwitch_(configSwitch)
    , openUrl_(std::move(openUrl)) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(tr("製品バージョン"));
  QFont face = font();
  face.setFamilies({QStringLiteral("Meiryo UI"), face.family()});
  face.setPixelSize(13);
  setFont(face);

  QWidget* panel = buildPanel();
  Button1 = new QPushButton(this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setAutoDefault(false);
  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button1);
  buttons->addStretch();
  buttons->addWidget(OKButton);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(8, 8, 8, 8);
  page->addWidget(panel);
  page->addLayout(buttons);
  connect(Button1, &QPushButton::clicked, this, &TAboutBox::Button1Click);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

  configSwitch_.refresh();
  Button1->setText(configSwitch_.caption());
  // A font larger than the designed one must not clip a line.
  setFixedSize(kClientSize.expandedTo(sizeHint()));
}

QWidget* TAboutBox::buildPanel() {
  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Sunken);
  panel->setMinimumSize(kPanelSize);
  if (!themed(settings_.StyleNum)) {
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, kSilver);
    p.setColor(QPalette::WindowText, Contrast::readable(p.color(QPalette::WindowText), kSilver));
    panel->setPalette(p);
    panel->setAutoFillBackground(true);
  }
  Label1 = new QLabel(QStringLiteral("Tessaly"), panel);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label2 = new QLabel(AboutTexts::versionLine(settings_.LangNum, ProductInfo::version()), panel);
  Label2->setObjectName(QStringLiteral("Label2"));
  buildLinks(panel);
  Memo1 = new QPlainTextEdit(panel);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setFrameShape(QFrame::NoFrame);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Its lines wrap: the memo takes the width the box gives it.
  Memo1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  Memo1->setFixedHeight(64);
  const QStringList credit =
      AboutTexts::credit(settings_.LangNum, pdfReaderCredit(settings_.ExeDirPath))
          .split(QStringLiteral("\r\n"));
  Memo1->setPlainText(credit.join(u'\n'));
  fitMemoTo(credit.mid(0, 2));
  stxWindowsVersion = new QLabel(AboutTexts::systemText(), panel);
  stxWindowsVersion->setObjectName(QStringLiteral("stxWindowsVersion"));
  stxWindowsVersion->setWordWrap(true);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(3);
  grid->addWidget(caption(QStringLiteral("Product Name"), panel), 0, 0);
  grid->addWidget(Label1, 0, 1);
  grid->addWidget(Label2, 1, 1);
  grid->addWidget(caption(QStringLiteral("Maker"), panel), 2, 0);
  grid->addWidget(Label4, 2, 1);
  grid->addWidget(Label3, 3, 1);
  grid->setColumnStretch(1, 1);
  // The note sits in a narrow column of its own, so that the memo gets the width.
  auto* note = new QHBoxLayout;
  note->setSpacing(8);
  note->addWidget(caption(QStringLiteral("Note"), panel), 0, Qt::AlignTop);
  note->addWidget(Memo1, 1);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(8, 6, 8, 6);
  column->setSpacing(3);
  column->addLayout(grid);
  column->addLayout(note);
  column->addSpacing(4);
  column->addWidget(stxWindowsVersion);
  column->addStretch();
  return panel;
}

void TAboutBox::fitMemoTo(const QStringList& lines) {
  // The credit's opening sentence reads whole; the long notices may wrap.
  int widest = 0;
  for (const QString& line : lines)
    widest = std::max(widest, Memo1->fontMetrics().horizontalAdvance(line));
  const int chrome = Memo1->verticalScrollBar()->sizeHint().width() +
                     2 * int(Memo1->document()->documentMargin()) + 2 * Memo1->frameWidth() + 2;
  Memo1->setMinimumWidth(std::max(kMemoWidth, widest + chrome));
}

void TAboutBox::buildLinks(QWidget* panel) {
  const AboutLinkLabel::Colors colors = linkColors(settings_.StyleNum);
  const QString mail = ProductInfo::mailAddress();
  const QString web = ProductInfo::webAddress();
  Label4 = new AboutLinkLabel(QStringLiteral("Label4"), QStringLiteral("Orvanti"), colors,
                              !mail.isEmpty(), panel);
  Label3 = new AboutLinkLabel(QStringLiteral("Label3"), QStringLiteral("URL: ") + web, colors,
                              !web.isEmpty(), panel);
  if (Label4->linked())
    Label4->setToolTip(tr("クリックするとメール送信できます"));
  if (Label3->linked())
    Label3->setToolTip(tr("ダブルクリックするとホームページを表示します"));
  else
    Label3->hide();
  connect(Label4, &AboutLinkLabel::clicked, this, [this, mail] { openUrl_(mailUrl(mail)); });
  connect(Label3, &AboutLinkLabel::doubleClicked, this,
          [this, web] { openUrl_(QUrl::fromUserInput(web)); });
}

QUrl TAboutBox::mailUrl(const QString& address) {
  QUrl url;
  url.setScheme(QStringLiteral("mailto"));
  url.setPath(address);
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("subject"), QStringLiteral("問合せ(Tessaly)"));
  query.addQueryItem(QStringLiteral("body"), QStringLiteral("プログラムの不具合、要望など"));
  url.setQuery(query);
  return url;
}

void TAboutBox::Button1Click() {
  configSwitch_.click();
  Button1->setText(configSwitch_.caption());
}

void TAboutBox::showEvent(QShowEvent* event) {
  if (QWidget* owner = parentWidget(); owner && owner->isVisible())
    move(owner->frameGeometry().center() - rect().center());
  WindowFit::fitToScreen(*this);
  QDialog::showEvent(event);
}
