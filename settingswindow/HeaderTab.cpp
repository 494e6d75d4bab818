#include "HeaderTab.h"

#include "DropPanelControl.h"
#include "HeaderListEditor.h"
#include "TDropSettings.h"
#include "TabContext.h"
#include "TabStyle.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QColor kSlotColor{220, 241, 205}; // 13496796

} // namespace

HeaderTab::HeaderTab(TabContext& context, QWidget* parent)
    : QWidget(parent)
    , context_(context) {
  setObjectName(QStringLiteral("HeaderTab"));
  auto* top = new QHBoxLayout;
  top->addLayout(buildSlots(), 1);
  top->addLayout(buildConditions());
  editor = new HeaderListEditor(context_, this);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(10, 8, 10, 8);
  page->addLayout(top);
  page->addSpacing(6);
  page->addWidget(editor, 1);
  connect(editor, &HeaderListEditor::slotsChanged, this, &HeaderTab::showSlots);
  showSettings();
}

QLayout* HeaderTab::buildSlots() {
  auto* grid = new QGridLayout;
  grid->addWidget(TabStyle::sectionLabel(QStringLiteral("Label9"), tr("【Header選択】"), this), 0,
                  0, 1, 2);
  for (int i = 0; i < 6; ++i) {
    const int zone = i + 1;
    QCheckBox* box = TabStyle::zoneCheckBox(QStringLiteral("FldChkBx%1").arg(zone),
                                            QStringLiteral("%1:").arg(zone), this);
    auto* combo = new QComboBox(this);
    combo->setObjectName(QStringLiteral("HdCmbBx%1").arg(zone));
    combo->setMinimumWidth(60);
    TabStyle::setFieldColor(combo, kSlotColor);
    // The captions are bare numbers: say what they switch and choose.
    box->setAccessibleName(tr("ゾーン%1 を表示").arg(zone));
    combo->setAccessibleName(tr("ゾーン%1 のHeader").arg(zone));
    grid->addWidget(box, zone, 0);
    grid->addWidget(combo, zone, 1);
    connect(box, &QCheckBox::clicked, this,
            [this, zone](bool checked) { context_.FldChkBxClick(zone, checked); });
    connect(combo, &QComboBox::activated, this,
            [this, zone](int index) { HdCmbBxChange(zone, index); });
    FldChkBx.at(i) = box;
    HdCmbBx.at(i) = combo;
  }
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(7, 1);
  return grid;
}

QLayout* HeaderTab::buildConditions() {
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  column->addWidget(TabStyle::sectionLabel(QStringLiteral("Label11"), tr("【動作条件】"), this));
  RadioGroup2 = new QGroupBox(tr("区切り文字："), this);
  RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
  separators = new QButtonGroup(this);
  auto* items = new QVBoxLayout(RadioGroup2);
  items->setSpacing(0);
  const QStringList captions{tr("アンダーバー"), tr("ハイフン"), tr("スペース"), tr("無し")};
  for (int item = 0; item < captions.size(); ++item) {
    auto* radio = new QRadioButton(captions.at(item), RadioGroup2);
    separators->addButton(radio, item);
    items->addWidget(radio);
  }
  column->addWidget(RadioGroup2);
  CheckBox1 =
      TabStyle::checkBox(QStringLiteral("CheckBox1"), tr("起動時にタスクトレイに格納"), this);
  CheckBox5 = TabStyle::checkBox(QStringLiteral("CheckBox5"), tr("起動時にDropパネル表示"), this);
  JvCheckBox1 = TabStyle::checkBox(QStringLiteral("JvCheckBox1"), tr("処理前ファイルを残す"), this);
  JvCheckBox2 = TabStyle::checkBox(QStringLiteral("JvCheckBox2"),
                                   tr("処理後、同名ファイルが\nあったとき上書きする"), this);
  context_.setHint(JvCheckBox2, tr("処理後、同名ファイルがあったとき上書きします"));
  for (QCheckBox* box : {CheckBox1, CheckBox5, JvCheckBox1, JvCheckBox2})
    column->addWidget(box);
  column->addStretch();

  TDropSettings& s = context_.settings;
  connect(separators, &QButtonGroup::idClicked, this, &HeaderTab::RadioGroup2Click);
  context_.bindFlag(CheckBox1, s.ICON_Flg);
  context_.bindFlag(CheckBox5, s.DBox_Flg);
  context_.bindFlag(JvCheckBox2, s.Over_Flg);
  connect(JvCheckBox1, &QCheckBox::clicked, this, &HeaderTab::JvCheckBox1Click);
  return column;
}

void HeaderTab::showSettings() {
  const TDropSettings& s = context_.settings;
  for (int i = 0; i < 6; ++i)
    FldChkBx.at(i)->setChecked(s.FldChkBx.at(i));
  showSlots();
  if (QAbstractButton* item = separators->button(s.DlmtStrNum))
    item->setChecked(true);
  CheckBox1->setChecked(s.ICON_Flg);
  CheckBox5->setChecked(s.DBox_Flg);
  JvCheckBox1->setChecked(s.Copy_Flg);
  JvCheckBox2->setChecked(s.Over_Flg);
}

void HeaderTab::showSlots() {
  const TDropSettings& s = context_.settings;
  for (int i = 0; i < 6; ++i) {
    QComboBox* combo = HdCmbBx.at(i);
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItems(s.SlotList);
    combo->setCurrentIndex(s.HDCmbBx.at(i));
  }
}

void HeaderTab::HdCmbBxChange(int zone, int index) {
  context_.settings.HDCmbBx.at(zone - 1) = index;
  context_.CloseDropPanel();
}

void HeaderTab::RadioGroup2Click(int item) {
  TDropSettings& s = context_.settings;
  s.DlmtStrNum = item;
  s.deriveDlmtStr();
}

void HeaderTab::JvCheckBox1Click(bool checked) {
  context_.settings.Copy_Flg = checked;
  context_.panels.applyCaption();
  context_.markChanged();
}
