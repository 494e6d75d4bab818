/*
 * Builds the drop-panel property page from five stacked sections and then fills its widgets from
 * the shared settings in TabContext. Most check boxes are tied to settings flags through bindFlag;
 * FldChkBx8 instead goes through FldChkBxClick. Edits to colour, transparency and font write
 * straight into the settings, redraw what is shown and push the change to the drop panels through
 * context_.panels; some also call markChanged. Colours and fonts come from TabDialogs, and an
 * empty result from a dialog leaves everything unchanged.
 */
#include "PropertyTab.h"

#include "ColorSquares.h"
#include "DropPanelControl.h"
#include "PanelLayout.h"
#include "TDropSettings.h"
#include "TabContext.h"
#include "TabDialogs.h"
#include "TabStyle.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// Packs the style as bold 1, italic 2, underline 4 and strikeout 8. For example, bold underlined
// gives 5. The result is stored in FontAT.
quint8 styleBits(const QFont& font) {
  return quint8((font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0) |
                (font.strikeOut() ? 8 : 0));
}

// The colour framed in the button's text colour, so that it shows on any
// button face, a dark colour on a dark theme among them.
QIcon swatch(const QColor& color, const QSize& size, const QPalette& palette) {
  QPixmap pixmap(size);
  pixmap.fill(palette.color(QPalette::Button));
  QPainter painter(&pixmap);
  painter.setPen(QPen(palette.color(QPalette::ButtonText), 1));
  painter.setBrush(color);
  // The rectangle is one pixel short of the pixmap, so the right and bottom edges of the frame
  // land inside it. For example, a 14×14 icon is framed from 0,0 to 13,13.
  painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
  // A ring in the button colour lies just inside the frame and separates it from the fill, so a
  // fill close to the text colour still shows an edge.
  painter.setPen(palette.color(QPalette::Button));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(pixmap.rect().adjusted(1, 1, -2, -2));
  return QIcon(pixmap);
}

// The 5-pixel lead sets the widget in under its section label, and stretch 1 lets it take the rest
// of the row.
QLayout* indented(QWidget* widget) {
  auto* row = new QHBoxLayout;
  row->addSpacing(5);
  row->addWidget(widget, 1);
  return row;
}

} // namespace

// The sections are added from top to bottom. showSettings comes last because it needs every widget
// already built.
PropertyTab::PropertyTab(TabContext& context, TabDialogs& dialogs, double dpi, QWidget* parent)
    : QWidget(parent)
    , context_(context)
    , dialogs_(dialogs) {
  setObjectName(QStringLiteral("PropertyTab"));
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(10, 8, 10, 8);
  page->setSpacing(3);
  page->addLayout(buildCheck());
  page->addSpacing(6);
  page->addLayout(buildColors(dpi));
  page->addSpacing(6);
  page->addLayout(buildTransparency());
  page->addLayout(buildFont());
  page->addSpacing(6);
  page->addLayout(buildPlacement());
  page->addStretch();
  showSettings();
}

QLayout* PropertyTab::buildCheck() {
  TDropSettings& s = context_.settings;
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  column->addWidget(
      TabStyle::sectionLabel(QStringLiteral("Label4"), tr("【File Property Check】"), this));
  FldChkBx8 = TabStyle::checkBox(QStringLiteral("FldChkBx8"),
                                 tr("プロパティをチェックする\u3000(Dropフレームを表示）"), this);
  JvCheckBox5 = TabStyle::checkBox(QStringLiteral("JvCheckBox5"),
                                   tr("Header を削除するときにチェックする"), this);
  JvCheckBox6 = TabStyle::checkBox(QStringLiteral("JvCheckBox6"),
                                   tr("Footer を削除するときにチェックする"), this);
  JvCheckBox10 = TabStyle::checkBox(QStringLiteral("JvCheckBox10"),
                                    tr("Excelチェックファイルを表示する"), this);
  InspectChkBx = TabStyle::checkBox(QStringLiteral("InspectChkBx"),
                                    tr("その他に含まれる情報も表示する"), this);
  for (QCheckBox* box : {FldChkBx8, JvCheckBox5, JvCheckBox6, JvCheckBox10, InspectChkBx})
    column->addLayout(indented(box));
  // FldChkBx8 passes number 8 to FldChkBxClick, while showSettings reads its state from
  // FldChkBx.at(7).
  connect(FldChkBx8, &QCheckBox::clicked, this,
          [this](bool checked) { context_.FldChkBxClick(8, checked); });
  context_.bindFlag(JvCheckBox5, s.HPrpty_Flg);
  context_.bindFlag(JvCheckBox6, s.FPrpty_Flg);
  context_.bindFlag(JvCheckBox10, s.OpExcel_Flg);
  context_.bindFlag(InspectChkBx, s.Inspect_Flg);
  return column;
}

QLayout* PropertyTab::buildColors(double dpi) {
  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(2);
  Button2 = TabStyle::button(QStringLiteral("Button2"), tr("色の変更"), this);
  Button48 = TabStyle::button(QStringLiteral("Button48"), tr("初期設定"), this);
  // The size of the squares follows dpi: 144 DPI gives 32 and 96 DPI gives 18.
  JvFullColorGroup1 = new ColorSquares(dpi > 120 ? 32 : 18, this);
  Button46 = TabStyle::button(QStringLiteral("Button46"), tr("Left"), this);
  Button47 = TabStyle::button(QStringLiteral("Button47"), tr("Right"), this);
  QLabel* legend = TabStyle::label(QStringLiteral("Label10"),
                                   tr("[Header]\u3000\u3000[Footer]\u3000\u3000[Property]"
                                      "\u3000\u3000[Backup]"),
                                   this);
  TabStyle::setTextColor(legend, Qt::black);
  grid->addWidget(TabStyle::sectionLabel(QStringLiteral("Label7"), tr("【DropパネルColor】"), this),
                  0, 0);
  grid->addWidget(Button2, 0, 1, Qt::AlignRight);
  grid->addWidget(Button48, 0, 2);
  grid->addWidget(JvFullColorGroup1, 1, 0, 2, 2, Qt::AlignLeft);
  grid->addWidget(Button46, 1, 2);
  grid->addWidget(Button47, 2, 2);
  grid->addWidget(legend, 3, 0, 1, 3);
  grid->setColumnStretch(0, 1);
  // The colour buttons start disabled; JvFullColorGroup1Change enables them once a square becomes
  // current.
  setColorButtons(false, false, false);
  JvFullColorGroup1->setAccessibleName(tr("Dropパネルの色"));
  JvFullColorGroup1->setAccessibleDescription(tr("矢印キーで色を選び、スペースキーで変更します"));
  connect(JvFullColorGroup1, &ColorSquares::currentChanged, this,
          &PropertyTab::JvFullColorGroup1Change);
  // A request from the squares themselves opens the same colour dialog as Button2.
  connect(JvFullColorGroup1, &ColorSquares::colorRequested, this, &PropertyTab::Button2Click);
  connect(Button2, &QPushButton::clicked, this, &PropertyTab::Button2Click);
  connect(Button46, &QPushButton::clicked, this, &PropertyTab::Button46Click);
  connect(Button47, &QPushButton::clicked, this, &PropertyTab::Button47Click);
  connect(Button48, &QPushButton::clicked, this, &PropertyTab::Button48Click);
  return grid;
}

QLayout* PropertyTab::buildTransparency() {
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  column->addWidget(
      TabStyle::sectionLabel(QStringLiteral("Label2"), tr("【Dropパネル透過度】"), this));
  QLabel* scale = TabStyle::label(QStringLiteral("Label5"), tr("小 ← [透過量] → 大"), this);
  scale->setAlignment(Qt::AlignCenter);
  column->addWidget(scale);
  TrackBar1 = new QSlider(Qt::Horizontal, this);
  TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
  TrackBar1->setAccessibleName(tr("Dropパネル透過度"));
  // The position is stored as Trns_Num without any scaling. A page step and tick interval of 5
  // give 21 stops from 0 to 100.
  TrackBar1->setRange(0, 100);
  TrackBar1->setTickInterval(5);
  TrackBar1->setPageStep(5);
  TrackBar1->setTickPosition(QSlider::TicksBelow);
  column->addLayout(indented(TrackBar1));
  return column;
}

QLayout* PropertyTab::buildFont() {
  auto* grid = new QGridLayout;
  grid->addWidget(TabStyle::sectionLabel(QStringLiteral("Label6"), tr("【DropパネルFONT】"), this),
                  0, 0, 1, 3);
  Edit2 = new QLineEdit(this);
  Edit2->setObjectName(QStringLiteral("Edit2"));
  // Name and size are only shown here; they change only through Button1's font dialog.
  Edit2->setReadOnly(true);
  Edit3 = new QLineEdit(this);
  Edit3->setObjectName(QStringLiteral("Edit3"));
  Edit3->setReadOnly(true);
  Edit3->setMaximumWidth(45);
  Edit2->setAccessibleName(tr("フォント名"));
  Edit3->setAccessibleName(tr("フォントサイズ"));
  Button1 = TabStyle::button(QStringLiteral("Button1"), tr("フォント選択"), this);
  ColorBox1 = TabStyle::button(QStringLiteral("ColorBox1"), QString(), this);
  ColorBox1->setToolTip(tr("文字色"));
  ColorBox1->setAccessibleName(ColorBox1->toolTip());
  ColorBox1->setIconSize(QSize(14, 14));
  // A width of the button's height plus 4 keeps the swatch button close to square next to Button1.
  ColorBox1->setFixedWidth(ColorBox1->sizeHint().height() + 4);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(2);
  buttons->addWidget(Button1);
  buttons->addWidget(ColorBox1);
  grid->addLayout(indented(Edit2), 1, 0);
  grid->addWidget(Edit3, 1, 1);
  grid->addLayout(buttons, 1, 2);
  grid->setColumnStretch(0, 1);
  connect(Button1, &QPushButton::clicked, this, &PropertyTab::Button1Click);
  connect(ColorBox1, &QPushButton::clicked, this, &PropertyTab::ColorBox1Click);
  return grid;
}

QLayout* PropertyTab::buildPlacement() {
  TDropSettings& s = context_.settings;
  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(2);
  grid->addWidget(TabStyle::sectionLabel(QStringLiteral("Label15"), tr("【Dropパネル表示】"), this),
                  0, 0);
  QLabel* origin =
      TabStyle::label(QStringLiteral("Label16"), tr("原点位置を(100,100)で表示する"), this);
  TabStyle::setBold(origin);
  TabStyle::setTextColor(origin, TabStyle::kBlue);
  origin->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Button4 = TabStyle::button(QStringLiteral("Button4"), tr("パネル表示"), this);
  JvCheckBox11 =
      TabStyle::checkBox(QStringLiteral("JvCheckBox11"), tr("Dropパネル 位置を固定する"), this);
  JvCheckBox12 =
      TabStyle::checkBox(QStringLiteral("JvCheckBox12"), tr("Dropパネル サイズを固定する"), this);
  grid->addWidget(origin, 1, 0);
  grid->addWidget(Button4, 1, 1);
  grid->addLayout(indented(JvCheckBox11), 2, 0, 1, 2);
  grid->addLayout(indented(JvCheckBox12), 3, 0, 1, 2);
  grid->setColumnStretch(0, 1);
  connect(Button4, &QPushButton::clicked, this, [this] { context_.panels.toggle(true); });
  context_.bindFlag(JvCheckBox11, s.BoxPos_Flg);
  context_.bindFlag(JvCheckBox12, s.BoxSize_Flg);
  return grid;
}

void PropertyTab::showSettings() {
  const TDropSettings& s = context_.settings;
  FldChkBx8->setChecked(s.FldChkBx.at(7));
  JvCheckBox5->setChecked(s.HPrpty_Flg);
  JvCheckBox6->setChecked(s.FPrpty_Flg);
  JvCheckBox10->setChecked(s.OpExcel_Flg);
  InspectChkBx->setChecked(s.Inspect_Flg);
  JvCheckBox11->setChecked(s.BoxPos_Flg);
  JvCheckBox12->setChecked(s.BoxSize_Flg);
  showColors();
  // The value is set before valueChanged is connected, so loading Trns_Num does not run
  // TrackBar1Change or mark the page as changed.
  TrackBar1->setValue(s.Trns_Num);
  connect(TrackBar1, &QSlider::valueChanged, this, &PropertyTab::TrackBar1Change);
  showFont();
}

void PropertyTab::showColors() {
  // Each square gets colorOrDefault for its group index, not the raw Color entry.
  std::array<int, ColorSquares::kCount> values{};
  for (int group = 0; group < ColorSquares::kCount; ++group)
    values.at(group) = context_.settings.colorOrDefault(group);
  JvFullColorGroup1->setColors(values);
}

void PropertyTab::showFont() {
  const TDropSettings& s = context_.settings;
  Edit2->setText(s.Font_Name);
  Edit3->setText(QString::number(s.Font_Size));
  ColorBox1->setIcon(
      swatch(PanelLayout::colorOf(s.Font_Color), ColorBox1->iconSize(), ColorBox1->palette()));
}

void PropertyTab::setColorButtons(bool change, bool left, bool right) {
  Button2->setEnabled(change);
  Button46->setEnabled(left);
  Button47->setEnabled(right);
}

// An index of -1 means no square is current. Index 0 enables the change button and Right only, and
// the last index enables the change button and Left only. Either way the colours are applied again
// and the page is marked as changed.
void PropertyTab::JvFullColorGroup1Change(int index) {
  if (index < 0)
    setColorButtons(false, false, false);
  else
    setColorButtons(true, index > 0, index < ColorSquares::kCount - 1);
  SetDropFrmPanelColorExecute();
  context_.markChanged();
}

void PropertyTab::Button2Click() {
  const int i = JvFullColorGroup1->current();
  // This guard covers the case where no square is current and the case where an index lies outside
  // the settings array.
  if (i < 0 || i >= ColorSquares::kCount)
    return;
  TDropSettings& s = context_.settings;
  // The dialog opens on the colour shown, which is the default when the stored slot has none.
  const std::optional<int> chosen = dialogs_.chooseColor(s.colorOrDefault(i));
  if (!chosen)
    return;
  // The chosen value is stored as it comes back, without the mask that ColorBox1Click applies.
  s.Color.at(i) = *chosen;
  showColors();
  SetDropFrmPanelColorExecute();
}

void PropertyTab::swapColors(int a, int b) {
  std::array<int, 4>& colors = context_.settings.Color;
  // The stored values trade places, so the colours move between zones, and both the squares and
  // the panels are refreshed.
  std::swap(colors.at(a), colors.at(b));
  showColors();
  SetDropFrmPanelColorExecute();
}

void PropertyTab::Button46Click() {
  const int i = JvFullColorGroup1->current();
  // A current index of 0 or -1 has no left neighbour, so nothing happens.
  if (i > 0)
    swapColors(i, i - 1);
}

void PropertyTab::Button47Click() {
  const int i = JvFullColorGroup1->current();
  // The last index and -1 have no right neighbour, so nothing happens.
  if (i >= 0 && i < ColorSquares::kCount - 1)
    swapColors(i, i + 1);
}

void PropertyTab::Button48Click() {
  // The whole array is replaced by the defaults, including slots that were empty.
  context_.settings.Color = TDropSettings::DefaultColors;
  // With the buttons off no square stays marked as if it could be changed.
  JvFullColorGroup1->setCurrent(-1);
  showColors();
  SetDropFrmPanelColorExecute();
  setColorButtons(false, false, false);
}

void PropertyTab::SetDropFrmPanelColorExecute() {
  context_.panels.applyColors();
}

void PropertyTab::TrackBar1Change(int position) {
  context_.settings.Trns_Num = position;
  // Trns_Num is stored even when no panel exists; only applying it and marking the page as changed
  // wait for a panel.
  if (!context_.panels.exists())
    return;
  context_.panels.applyTransparency();
  context_.markChanged();
}

void PropertyTab::Button1Click() {
  TDropSettings& s = context_.settings;
  const std::optional<QFont> chosen = dialogs_.chooseFont(PanelLayout::panelFont(s));
  if (!chosen)
    return;
  s.FontAT = styleBits(*chosen);
  s.Font_Name = chosen->family();
  // QFont::pointSize is -1 for a font sized in pixels; the old Font_Size is kept then, while the
  // name and style are still taken.
  if (chosen->pointSize() > 0)
    s.Font_Size = chosen->pointSize();
  showFont();
  context_.panels.applyFont();
  context_.markChanged();
}

void PropertyTab::ColorBox1Click() {
  TDropSettings& s = context_.settings;
  const std::optional<int> chosen = dialogs_.chooseColor(s.Font_Color);
  if (!chosen)
    return;
  // The font colour is kept as 0x00BBGGRR, without the colour-space tag.
  s.Font_Color = *chosen & 0x00FFFFFF;
  // The swatch is redrawn from the masked value before the panels get the new font colour.
  showFont();
  context_.panels.applyFont();
  context_.markChanged();
}
