#include "ListCombo.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>

#include <utility>

ListCombo::ListCombo(const QString& name, QStringList& entries, QWidget* parent)
    : QComboBox(parent)
    , entries_(entries) {
  setObjectName(name);
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  // Long entries must not widen the page.
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(6);
  // Entries differ by case on purpose ("_BAK" is not "_bak").
  setCompleter(nullptr);
  installEventFilter(this);
  lineEdit()->installEventFilter(this);
  connect(this, &QComboBox::editTextChanged, this, &ListCombo::edited);
  connect(this, &QComboBox::activated, this, &ListCombo::entryActivated);
  showEntries();
}

void ListCombo::showPopup() {
  picking_ = false;
  QComboBox::showPopup();
}

void ListCombo::hidePopup() {
  // The list closes, then activates the entry chosen in it, if any.
  picking_ = true;
  QComboBox::hidePopup();
}

void ListCombo::entryActivated(int index) {
  if (std::exchange(picking_, false))
    emit picked(index);
}

bool ListCombo::eventFilter(QObject* watched, QEvent* event) {
  // Whatever the user does next in the box is no pick from a list closed
  // without one.
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress || type == QEvent::FocusOut || type == QEvent::Wheel)
    picking_ = false;
  if (type == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && onEnter && onEnter())
      return true;
  } else if (type == QEvent::MouseButtonDblClick && watched == lineEdit()) {
    if (onDoubleClick)
      onDoubleClick();
  }
  return QComboBox::eventFilter(watched, event);
}

void ListCombo::PushEntry() {
  const QString text = currentText();
  entries_.insert(0, text);
  const qsizetype duplicate = entries_.indexOf(text, 1);
  if (duplicate > 0)
    entries_.removeAt(duplicate);
  if (entries_.size() > kMaxEntries)
    entries_.removeAt(kMaxEntries);
  showEntries();
  setText(entries_.at(0));
}

void ListCombo::removeEntry(int index) {
  if (index < 0 || index >= entries_.size())
    return;
  entries_.removeAt(index);
  showEntries();
}

void ListCombo::setText(const QString& text) {
  const QSignalBlocker block(this);
  setEditText(text);
}

void ListCombo::showEntries() {
  const QSignalBlocker block(this);
  const QString text = currentText();
  clear();
  addItems(entries_);
  setEditText(text);
  // The drop-down shows whole entries even where the box itself is narrow.
  QAbstractItemView* list = view();
  list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() +
                        style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}
