/*
 * Builds the footer tab: footer deletion by count, character class or a special string; footer
 * addition; processing conditions; and the copy limit. Each edit is written straight into the
 * shared TDropSettings through TabContext. Edits that change how a zone acts call CloseDropPanel
 * or refresh the panel caption. A calendar panel can write a date-pattern footer into the addition
 * box. The constructor builds all sections, then connects the list combos, then shows the stored
 * settings, which needs every widget in place.
 */
#include "FooterTab.h"

#include "BilingualText.h"
#include "CalendarPanel.h"
#include "CopyLimit.h"
#include "DatePatternWriter.h"
#include "DropPanelControl.h"
#include "ListCombo.h"
#include "ListFiles.h"
#include "TDropSettings.h"
#include "TabContext.h"
#include "TabStyle.h"
#include "UserPort.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

// Caps the deletion count offered by FtCmbBx1 (1 to 12) and the length of the special and added
// footer strings.
constexpr int kMaxDeletionLength = 12;
const QColor kCountColor{214, 228, 228}; // 15000790
const BilingualText kTooLong{u"削除文字は12文字以内です",
                             u"The number of characters to be deleted is within 12 characters."};
const BilingualText kInvalidCharacters{u"ファイルに使えない文字がありました",
                                       u"There were characters that cannot be used in the file."};
const BilingualText kCharUnit{u"文字)", u"Char)"};
const BilingualText kCalendarOff{u"カレンダー オフ", u"Calendar OFF"};
const BilingualText kSetDay{u"特定の日を設定", u"Set a specific day"};
// Read through u16string_view, which stops at the terminating null, so only the nine visible
// characters are checked, removed or listed.
constexpr char16_t kInvalidInName[] = u"\\/?:*\"><|";

// A caption shows an ampersand only when it is doubled.
QString asCaption(const QString& text) {
  QString caption = text;
  // For example, "A&B" becomes "A&&B", which shows as A&B instead of making B a mnemonic.
  return caption.replace(u'&', QStringLiteral("&&"));
}

QString invalidCharacterList() {
  QStringList characters;
  for (const char16_t c : std::u16string_view(kInvalidInName))
    characters << QString(QChar(c));
  // The characters are joined by single spaces for the message shown to the user.
  return characters.join(u' ');
}

bool hasInvalidCharacter(const QString& text) {
  for (const char16_t c : std::u16string_view(kInvalidInName)) {
    if (text.contains(QChar(c)))
      return true;
  }
  return false;
}

// Takes the text by value and removes every occurrence of each listed character.
QString withoutInvalidCharacters(QString text) {
  for (const char16_t c : std::u16string_view(kInvalidInName))
    text.remove(QChar(c));
  return text;
}

} // namespace

FooterTab::FooterTab(TabContext& context, Clock clock, QWidget* calendarHost, QWidget* parent)
    : QWidget(parent)
    , context_(context)
    , clock_(std::move(clock)) {
  setObjectName(QStringLiteral("FooterTab"));
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(6, 8, 6, 8);
  page->addLayout(buildDeletion());
  page->addSpacing(4);
  page->addLayout(buildAddition());
  page->addSpacing(4);
  page->addLayout(buildConditions());
  page->addSpacing(8);
  page->addLayout(buildLimit());
  page->addStretch();
  // With no calendarHost, the calendar lives in this tab; placeCalendar adapts to either parent.
  Panel3 = new CalendarPanel(context_.settings.LangNum, calendarHost ? calendarHost : this);
  connect(Panel3->JvMonthCalendar1, &QCalendarWidget::clicked, this,
          &FooterTab::JvMonthCalendar1Click);
  // Runs after the builders because it uses SpFtCmbBx1 and FtCmbBx2; showSettings comes last
  // because it fills every widget.
  connectLists();
  showSettings();
}

QLayout* FooterTab::buildDeletion() {
  TDropSettings& s = context_.settings;
  auto* left = new QVBoxLayout;
  auto* count = new QHBoxLayout;
  FldChkBx7 = TabStyle::zoneCheckBox(QStringLiteral("FldChkBx7"), QStringLiteral("A:"), this);
  FtCmbBx1 = new QComboBox(this);
  FtCmbBx1->setObjectName(QStringLiteral("FtCmbBx1"));
  // Item n - 1 reads n, so FTCmbBx1 stores the deletion count minus one.
  for (int n = 1; n <= kMaxDeletionLength; ++n)
    FtCmbBx1->addItem(QString::number(n));
  TabStyle::setFieldColor(FtCmbBx1, kCountColor);
  FldChkBx7->setAccessibleName(tr("ゾーン7 (Footer削除) を表示"));
  FtCmbBx1->setAccessibleName(tr("削除する文字数"));
  count->addWidget(FldChkBx7);
  count->addWidget(FtCmbBx1);
  count->addStretch();
  left->addLayout(count);
  left->addStretch();

  auto* right = new QVBoxLayout;
  RadioGroup1 = new QGroupBox(tr("削除文字"), this);
  RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
  deletionClasses = new QButtonGroup(this);
  auto* items = new QVBoxLayout(RadioGroup1);
  items->setContentsMargins(4, 2, 2, 2);
  items->setSpacing(0);
  // The empty fourth caption is filled with the special string and its length; the button ids 0 to
  // 3 are the values of FStr_Num.
  const QStringList captions{tr("半角数字"), tr("半角数字、記号"),
                             tr("半角数字、記号、アルファベット"), QString()};
  for (int item = 0; item < captions.size(); ++item) {
    auto* radio = new QRadioButton(captions.at(item), RadioGroup1);
    if (captions.at(item).isEmpty())
      radio->setAccessibleName(tr("任意の削除文字を使う"));
    deletionClasses->addButton(radio, item);
    items->addWidget(radio);
  }
  right->addWidget(RadioGroup1);
  QLabel* ownLabel =
      TabStyle::label(QStringLiteral("Label8"), tr("任意の削除文字(12文字以内)"), this);
  right->addWidget(ownLabel);
  SpFtCmbBx1 = new ListCombo(QStringLiteral("SpFtCmbBx1"), s.FtrList, this);
  ownLabel->setBuddy(SpFtCmbBx1);
  TabStyle::nameField(SpFtCmbBx1, ownLabel->text());
  context_.setHint(SpFtCmbBx1, tr("新規入力のときは[Enter]キーで確定してください"));
  right->addWidget(SpFtCmbBx1);

  // The heading sits above both columns so that the choices get the width.
  auto* row = new QGridLayout;
  row->addWidget(TabStyle::sectionLabel(QStringLiteral("Label1"), tr("【Footer削除】"), this), 0, 0,
                 1, 2);
  row->addLayout(left, 1, 0);
  row->addLayout(right, 1, 1);
  row->setColumnStretch(1, 1);
  connect(FldChkBx7, &QCheckBox::clicked, this,
          [this](bool checked) { context_.FldChkBxClick(7, checked); });
  connect(FtCmbBx1, &QComboBox::activated, this, [this](int index) {
    // The index, not the count, goes into the record; the panel is closed so that it is rebuilt
    // with the new count.
    context_.settings.FTCmbBx1 = index;
    context_.CloseDropPanel();
  });
  connect(deletionClasses, &QButtonGroup::idClicked, this, &FooterTab::RadioGroup1Click);
  return row;
}

QLayout* FooterTab::buildAddition() {
  TDropSettings& s = context_.settings;
  auto* grid = new QGridLayout;
  Label13 = TabStyle::sectionLabel(QStringLiteral("Label13"), tr("【Footer付加】"), this);
  grid->addWidget(Label13, 0, 0, 1, 3);
  FldChkBx9 = TabStyle::zoneCheckBox(QStringLiteral("FldChkBx9"), QStringLiteral("B:"), this);
  FtCmbBx2 = new ListCombo(QStringLiteral("FtCmbBx2"), s.FtrBkList, this);
  TabStyle::setFieldColor(FtCmbBx2, palette().color(QPalette::ToolTipBase));
  FldChkBx9->setAccessibleName(tr("ゾーン9 (Footer付加) を表示"));
  TabStyle::nameField(FtCmbBx2, tr("付加するFooter"));
  context_.setHint(FtCmbBx2, tr("新規入力のときは[Enter]キーで確定してください"));
  JvCheckBox8 = TabStyle::checkBox(QStringLiteral("JvCheckBox8"),
                                   tr("同一形式の\n日付フッターの更新を認める"), this);
  context_.setHint(JvCheckBox8, tr("同一形式の日付フッターの更新を認めます"));
  Button5 = TabStyle::button(QStringLiteral("Button5"), kSetDay.in(s.LangNum), this);
  grid->addWidget(FldChkBx9, 1, 0);
  grid->addWidget(FtCmbBx2, 1, 1);
  grid->addWidget(JvCheckBox8, 1, 2);
  grid->addWidget(Button5, 2, 2);
  grid->setColumnStretch(1, 1);
  connect(FldChkBx9, &QCheckBox::clicked, this,
          [this](bool checked) { context_.FldChkBxClick(9, checked); });
  connect(Button5, &QPushButton::clicked, this, &FooterTab::Button5Click);
  context_.bindFlag(JvCheckBox8, s.FExchg_Flg);
  return grid;
}

QLayout* FooterTab::buildConditions() {
  TDropSettings& s = context_.settings;
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  column->addWidget(TabStyle::sectionLabel(QStringLiteral("Label3"), tr("【動作条件】"), this));
  JvCheckBox3 = TabStyle::checkBox(QStringLiteral("JvCheckBox3"),
                                   tr("処理前ファイルを残す(バックアップ処理)"), this);
  context_.setHint(JvCheckBox3, tr("処理前のファイルを残します"));
  JvCheckBox4 = TabStyle::checkBox(QStringLiteral("JvCheckBox4"),
                                   tr("処理後、同名ファイルがあったとき\u3000上書きする"), this);
  context_.setHint(JvCheckBox4, tr("処理後、同名ファイルがあったとき\u3000上書きします"));
  JvCheckBox7 = TabStyle::checkBox(QStringLiteral("JvCheckBox7"),
                                   tr("ファイル名の左側が Footer文字列"), this);
  context_.setHint(JvCheckBox7, tr("ファイル名の左側が Footer文字列になります"));
  for (QCheckBox* box : {JvCheckBox3, JvCheckBox4, JvCheckBox7})
    column->addWidget(box);
  // Unlike the bound flags, the backup flag also changes the panel caption, so it is handled here.
  connect(JvCheckBox3, &QCheckBox::clicked, this, [this, &s](bool checked) {
    s.FCopy_Flg = checked;
    context_.panels.applyCaption();
    context_.markChanged();
  });
  context_.bindFlag(JvCheckBox4, s.FOver_Flg);
  connect(JvCheckBox7, &QCheckBox::clicked, this, &FooterTab::JvCheckBox7Click);
  return column;
}

QLayout* FooterTab::buildLimit() {
  auto* grid = new QGridLayout;
  QLabel* heading = TabStyle::sectionLabel(QStringLiteral("Label17"), tr("【コピー制限数】"), this);
  context_.setHint(heading, tr("フォルダー内のファイル数制限"));
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setEditable(true);
  // Typed values are not added to the list; they go through limitEdited and limitFinished instead.
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  ComboBox1->addItems({QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("5"),
                       QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("30"),
                       QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("300"),
                       QStringLiteral("500"), QStringLiteral("1000")});
  ComboBox1->setMinimumContentsLength(4);
  TabStyle::nameField(ComboBox1, tr("コピー制限数 (10 × ファイル)"));
  QLabel* note = TabStyle::label(QStringLiteral("Label20"), tr("※必要以上に大きくしない"), this);
  TabStyle::setTextColor(note, TabStyle::kBlue);
  TabStyle::setBold(note);
  grid->addWidget(heading, 0, 0);
  grid->addWidget(TabStyle::label(QStringLiteral("Label18"), tr("10 ×"), this), 0, 2);
  grid->addWidget(ComboBox1, 0, 3);
  grid->addWidget(TabStyle::label(QStringLiteral("Label19"), tr("ファイル"), this), 0, 4);
  grid->addWidget(note, 1, 1, 1, 4, Qt::AlignRight);
  grid->setColumnStretch(1, 1);
  connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, &FooterTab::limitEdited);
  connect(ComboBox1->lineEdit(), &QLineEdit::editingFinished, this, &FooterTab::limitFinished);
  // A picked list value is always valid, so any start value saved by typing is dropped and the
  // pick is applied at once.
  connect(ComboBox1, &QComboBox::activated, this, [this](int index) {
    magAtEditStart_.reset();
    CopyLimit::apply(context_.settings, context_.user, ComboBox1->itemText(index));
  });
  return grid;
}

void FooterTab::connectLists() {
  connect(SpFtCmbBx1, &ListCombo::edited, this, &FooterTab::SpFtCmbBx1Change);
  connect(SpFtCmbBx1, &ListCombo::picked, this, &FooterTab::SpFtCmbBx1Pick);
  // Returns false when the text is longer than the limit and true otherwise.
  SpFtCmbBx1->onEnter = [this] { return SpFtCmbBx1Enter(); };
  SpFtCmbBx1->onDoubleClick = [this] { listDoubleClick(SpFtCmbBx1, context_.settings.FTR_StrNum); };
  connect(FtCmbBx2, &ListCombo::edited, this, &FooterTab::FtCmbBx2Edit);
  connect(FtCmbBx2, &ListCombo::picked, this, &FooterTab::FtCmbBx2Pick);
  FtCmbBx2->onEnter = [this] { return FtCmbBx2Enter(); };
  FtCmbBx2->onDoubleClick = [this] { listDoubleClick(FtCmbBx2, context_.settings.FTRBk_StrNum); };
}

void FooterTab::showSettings() {
  const TDropSettings& s = context_.settings;
  // FldChkBx is zero-based: slot 6 is zone 7 and slot 8 is zone 9, as in the FldChkBxClick calls.
  FldChkBx7->setChecked(s.FldChkBx.at(6));
  FldChkBx9->setChecked(s.FldChkBx.at(8));
  FtCmbBx1->setCurrentIndex(s.FTCmbBx1);
  // An FStr_Num with no button, outside 0 to 3, leaves no class checked.
  if (QAbstractButton* item = deletionClasses->button(s.FStr_Num))
    item->setChecked(true);
  SpFtCmbBx1->setText(s.SpFtStr);
  specialStringItem()->setText(asCaption(ListFiles::deletionChoiceCaption(s)));
  FtCmbBx2->setText(s.FTCmbBx2);
  JvCheckBox8->setChecked(s.FExchg_Flg);
  JvCheckBox3->setChecked(s.FCopy_Flg);
  JvCheckBox4->setChecked(s.FOver_Flg);
  JvCheckBox7->setChecked(s.LeftF_Flg);
  showMagnification();
}

QRadioButton* FooterTab::specialStringItem() const {
  return static_cast<QRadioButton*>(deletionClasses->button(3));
}

void FooterTab::showMagnification() {
  // Blocks the combo box's own signals while its text is set from the record.
  const QSignalBlocker block(ComboBox1);
  ComboBox1->setEditText(QString::number(context_.settings.S_Mag));
}

void FooterTab::RadioGroup1Click(int item) {
  context_.settings.FStr_Num = item;
  ApplySpFtLength();
  context_.markChanged();
}

void FooterTab::ApplySpFtLength() {
  TDropSettings& s = context_.settings;
  // The deletion count follows the string's length only in special-string mode (id 3).
  if (s.FStr_Num != 3)
    return;
  // For example, "abc" selects index 2, the item "3"; an empty string sets -1, no item, and that
  // -1 is stored.
  FtCmbBx1->setCurrentIndex(int(SpFtCmbBx1->currentText().size()) - 1);
  s.FTCmbBx1 = FtCmbBx1->currentIndex();
  context_.CloseDropPanel();
}

void FooterTab::showSpecialStringCaption() {
  const QString text = SpFtCmbBx1->currentText();
  // For example, "ab" in English gives the caption "ab(2Char)".
  specialStringItem()->setText(asCaption(text + u'(' + QString::number(text.size()) +
                                         kCharUnit.in(context_.settings.LangNum)));
}

void FooterTab::SpFtCmbBx1Change(const QString& text) {
  TDropSettings& s = context_.settings;
  // Over-long input is reported and cut to the first 12 characters before it is stored.
  if (text.size() > kMaxDeletionLength) {
    context_.user.message(kTooLong.in(s.LangNum));
    SpFtCmbBx1->setText(text.left(kMaxDeletionLength));
  }
  s.SpFtStr = SpFtCmbBx1->currentText();
}

void FooterTab::SpFtCmbBx1Pick(int index) {
  // The entry's text has come in as an edit, held to the length limit.
  TDropSettings& s = context_.settings;
  // The picked index is remembered so that an empty Enter or double click can remove that entry.
  s.FTR_StrNum = index;
  s.SpFtStr = SpFtCmbBx1->currentText();
  showSpecialStringCaption();
  ApplySpFtLength();
}

bool FooterTab::SpFtCmbBx1Enter() {
  TDropSettings& s = context_.settings;
  const QString text = SpFtCmbBx1->currentText();
  // Over-long text is refused and nothing is stored or pushed.
  if (text.size() > kMaxDeletionLength)
    return false;
  if (text.isEmpty()) {
    // An empty Enter removes the entry last picked instead of adding an empty one.
    SpFtCmbBx1->removeEntry(s.FTR_StrNum);
    return true;
  }
  SpFtCmbBx1->PushEntry();
  showSpecialStringCaption();
  ApplySpFtLength();
  return true;
}

void FooterTab::FtCmbBx2Edit(const QString& text) {
  context_.settings.FTCmbBx2 = text;
  context_.CloseDropPanel();
}

void FooterTab::FtCmbBx2Pick(int index) {
  // The entry's text has come in as an edit; a long one is used, but its
  // place is not remembered.
  TDropSettings& s = context_.settings;
  s.FTCmbBx2 = FtCmbBx2->currentText();
  if (s.FTCmbBx2.size() <= kMaxDeletionLength)
    s.FTRBk_StrNum = index;
  context_.CloseDropPanel();
}

bool FooterTab::FtCmbBx2Enter() {
  TDropSettings& s = context_.settings;
  const QString text = FtCmbBx2->currentText();
  if (text.size() > kMaxDeletionLength)
    return false;
  if (text.isEmpty()) {
    FtCmbBx2->removeEntry(s.FTRBk_StrNum);
    return true;
  }
  // Text with characters in kInvalidInName is not added to the list; the user sees the refused
  // characters, and the box and record get the text without them.
  if (hasInvalidCharacter(text)) {
    context_.user.message(kInvalidCharacters.in(s.LangNum) + u'\n' + invalidCharacterList());
    setFooterText(withoutInvalidCharacters(text));
    return true;
  }
  FtCmbBx2->PushEntry();
  return true;
}

void FooterTab::listDoubleClick(ListCombo* combo, int remembered) {
  // Empty text removes the remembered entry; anything else is pushed, with none of the length or
  // character checks that Enter makes.
  if (combo->currentText().isEmpty())
    combo->removeEntry(remembered);
  else
    combo->PushEntry();
}

void FooterTab::setFooterText(const QString& text) {
  FtCmbBx2->setText(text);
  // Keeps the box and the record in step; unlike FtCmbBx2Edit, it does not close the drop panel.
  context_.settings.FTCmbBx2 = text;
}

void FooterTab::JvCheckBox7Click(bool checked) {
  TDropSettings& s = context_.settings;
  s.LeftF_Flg = checked;
  context_.CloseDropPanel();
  // Called after LeftF_Flg is set, so the derived mode reads the new flag.
  s.deriveFtMode();
  context_.markChanged();
}

void FooterTab::limitEdited(const QString& text) {
  // Whole numbers count at once, so that the box and the record agree while
  // typing; an entry that ends as anything else is refused as a whole.
  if (!magAtEditStart_)
    magAtEditStart_ = context_.settings.S_Mag;
  if (CopyLimit::parse(text))
    CopyLimit::apply(context_.settings, context_.user, text);
}

void FooterTab::limitFinished() {
  const QString text = ComboBox1->currentText();
  // Clearing the saved value lets the next edit record its own start.
  const std::optional<int> before = std::exchange(magAtEditStart_, std::nullopt);
  // Valid text was already applied while typing, so nothing is left to do.
  if (CopyLimit::parse(text))
    return;
  CopyLimit::apply(context_.settings, context_.user, text);
  // S_Mag goes back to its value at the first keystroke, undoing what valid intermediate texts
  // applied; with no recorded start, it stays as it is.
  if (before)
    context_.settings.S_Mag = *before;
  showMagnification();
}

void FooterTab::Button5Click() {
  const TDropSettings& s = context_.settings;
  // Button5 toggles the calendar: a second click hides it.
  if (!Panel3->isHidden()) {
    closeCalendar();
    return;
  }
  // Today's date comes from the injected clock, which a test can fix.
  Panel3->JvMonthCalendar1->setSelectedDate(clock_().date());
  placeCalendar();
  Panel3->show();
  Panel3->raise();
  Button5->setText(kCalendarOff.in(s.LangNum));
}

void FooterTab::closeCalendar() {
  Panel3->hide();
  Button5->setText(kSetDay.in(context_.settings.LangNum));
}

void FooterTab::placeCalendar() {
  // Over the deletion settings, leaving the footer box and this button in sight.
  Panel3->adjustSize();
  const QWidget* host = Panel3->parentWidget();
  // Label13's top in the host's coordinates, or 0 when the host does not contain the label.
  const int label = host->isAncestorOf(Label13) ? Label13->mapTo(host, QPoint(0, 0)).y() : 0;
  // For example, with Label13 at y 120 and the calendar 150 high, y is clamped to 0.
  Panel3->move(44, std::max(label - Panel3->height(), 0));
}

void FooterTab::JvMonthCalendar1Click(const QDate& date) {
  const QStringList& footers = context_.settings.FtrBkList;
  QString pattern = QStringLiteral("yyyymmdd");
  // A first saved footer that is a date pattern wins over the default pattern.
  if (!footers.isEmpty() && DatePatternWriter::isPattern(footers.first()))
    pattern = footers.first();
  // Midnight of the clicked day is written; when write gives no text, the footer stays unchanged.
  if (const std::optional<QString> text =
          DatePatternWriter::write(pattern, QDateTime(date, QTime(0, 0))))
    setFooterText(*text);
}
