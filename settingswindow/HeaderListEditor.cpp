#include "HeaderListEditor.h"

#include "BilingualText.h"
#include "HeaderListEdit.h"
#include "TDropSettings.h"
#include "TabContext.h"
#include "TabStyle.h"
#include "UserPort.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const BilingualText kPlaceholderKept{u"（なし）は削除できません", u"(None) cannot be deleted"};
const BilingualText kClearQuestion{
    u"※（なし）を除く全ての等級リストを削除します。\n処理を行いますか？",
    u"※Delete all lists except (none). Do you want to process "};

} // namespace

HeaderListEditor::HeaderListEditor(TabContext& context, QWidget* parent)
    : QWidget(parent)
    , context_(context) {
  build();
  connectHandlers();
  showList(-1);
}

void HeaderListEditor::build() {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(TabStyle::sectionLabel(QStringLiteral("Label12"), tr("【Headerリスト】"), this),
                  0, 0, 1, 2);
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setAccessibleName(tr("追加するHeader"));
  grid->addWidget(Edit1, 1, 0);
  Button18 = TabStyle::button(QStringLiteral("Button18"), tr("追加"), this);
  grid->addWidget(Button18, 1, 1);
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListBox1->setAccessibleName(tr("Headerリスト"));
  grid->addWidget(ListBox1, 2, 0);
  auto* buttons = new QVBoxLayout;
  Button20 = TabStyle::button(QStringLiteral("Button20"), tr("削除"), this);
  Button3 = TabStyle::button(QStringLiteral("Button3"), tr("Up"), this);
  Button8 = TabStyle::button(QStringLiteral("Button8"), tr("Down"), this);
  Button19 = TabStyle::button(QStringLiteral("Button19"), tr("クリア"), this);
  Button3->setAccessibleDescription(tr("選択したHeaderを一つ上へ移動します"));
  Button8->setAccessibleDescription(tr("選択したHeaderを一つ下へ移動します"));
  for (QPushButton* b : {Button20, Button3, Button8, Button19})
    buttons->addWidget(b);
  buttons->addStretch();
  grid->addLayout(buttons, 2, 1);
  grid->setColumnStretch(0, 1);
  grid->setRowStretch(2, 1);
  for (QPushButton* b : {Button18, Button20, Button3, Button8})
    b->setEnabled(false);
  setTabOrder(Edit1, Button18);
  setTabOrder(Button18, ListBox1);
  setTabOrder(ListBox1, Button20);
  setTabOrder(Button20, Button3);
  setTabOrder(Button3, Button8);
  setTabOrder(Button8, Button19);
}

void HeaderListEditor::connectHandlers() {
  connect(Edit1, &QLineEdit::textChanged, this, &HeaderListEditor::Edit1Change);
  connect(ListBox1, &QListWidget::itemSelectionChanged, this, &HeaderListEditor::ListBox1Click);
  ListBox1->installEventFilter(this);
  connect(Button18, &QPushButton::clicked, this, &HeaderListEditor::Button18Click);
  connect(Button20, &QPushButton::clicked, this, &HeaderListEditor::Button20Click);
  connect(Button3, &QPushButton::clicked, this, &HeaderListEditor::Button3Click);
  connect(Button8, &QPushButton::clicked, this, &HeaderListEditor::Button8Click);
  connect(Button19, &QPushButton::clicked, this, &HeaderListEditor::Button19Click);
}

bool HeaderListEditor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ListBox1 && event->type() == QEvent::FocusIn) {
    ListBox1Enter();
    // The keyboard's focus marks an entry without selecting it; Delete
    // and the move buttons act on the selection, so make the two agree.
    if (static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason &&
        ListBox1->selectedItems().isEmpty() && ListBox1->count() > 0)
      ListBox1->setCurrentRow(std::max(ListBox1->currentRow(), 0));
  }
  return QWidget::eventFilter(watched, event);
}

void HeaderListEditor::Edit1Change(const QString& text) {
  if (!text.isEmpty())
    Button18->setEnabled(true);
}

void HeaderListEditor::ListBox1Click() {
  const int index = selectedIndex();
  setMoveButtons(index != 0, index != ListBox1->count() - 1);
}

void HeaderListEditor::ListBox1Enter() {
  Button20->setEnabled(true);
}

int HeaderListEditor::selectedIndex() const {
  for (int row = 0; row < ListBox1->count(); ++row) {
    if (ListBox1->item(row)->isSelected())
      return row;
  }
  return 0;
}

void HeaderListEditor::showList(int selected) {
  const QSignalBlocker block(ListBox1);
  ListBox1->clear();
  ListBox1->addItems(context_.settings.HdrList);
  if (selected >= 0 && selected < ListBox1->count())
    ListBox1->setCurrentRow(selected);
}

void HeaderListEditor::setMoveButtons(bool up, bool down) {
  Button3->setEnabled(up);
  Button8->setEnabled(down);
}

void HeaderListEditor::Button18Click() {
  if (!HeaderListEdit(context_.settings).add(Edit1->text()))
    return;
  const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
  showList(selected.isEmpty() ? -1 : ListBox1->row(selected.first()));
  context_.markChanged();
  emit slotsChanged();
}

void HeaderListEditor::Button20Click() {
  // Without focus the button cannot pass it on to the list, which would
  // enable the button again at once.
  Button20->clearFocus();
  Button20->setEnabled(false);
  const int index = selectedIndex();
  switch (HeaderListEdit(context_.settings).remove(index)) {
  case HeaderListEdit::Removal::Placeholder:
    context_.user.message(kPlaceholderKept.in(context_.settings.LangNum));
    return;
  case HeaderListEdit::Removal::NoEntry:
    return;
  case HeaderListEdit::Removal::Removed:
    break;
  }
  showList(-1);
  context_.markChanged();
  emit slotsChanged();
}

void HeaderListEditor::Button3Click() {
  Button3->setEnabled(false);
  const int i = selectedIndex();
  const bool moved = HeaderListEdit(context_.settings).moveUp(i);
  setMoveButtons(i > 1, true);
  showList(moved ? i - 1 : i);
  context_.markChanged();
  emit slotsChanged();
}

void HeaderListEditor::Button8Click() {
  Button8->setEnabled(false);
  const int i = selectedIndex();
  const bool moved = HeaderListEdit(context_.settings).moveDown(i);
  setMoveButtons(true, i < ListBox1->count() - 2);
  showList(moved ? i + 1 : i);
  context_.markChanged();
  emit slotsChanged();
}

void HeaderListEditor::Button19Click() {
  const TDropSettings& s = context_.settings;
  if (!context_.user.ask(kClearQuestion.in(s.LangNum), false))
    return;
  HeaderListEdit(context_.settings).clear();
  showList(-1);
  emit slotsChanged();
}
