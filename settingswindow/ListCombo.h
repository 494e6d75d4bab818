#pragma once

#include <QComboBox>
#include <QStringList>

#include <functional>

// An editable list box whose entries are one of the user lists of the
// settings record. New entries come in at the top; Enter and a double
// click are handed to the page, which decides what they do. A pick from the
// drop-down list is told apart from the text the user types or steps to.
class ListCombo : public QComboBox {
  Q_OBJECT
public:
  // Longest list kept: older entries drop off the end.
  static constexpr int kMaxEntries = 20;

  ListCombo(const QString& name, QStringList& entries, QWidget* parent = nullptr);

  // Answers whether the key was used; an unused key goes to the box.
  std::function<bool()> onEnter;
  std::function<void()> onDoubleClick;

  // The text becomes entry 0, an equal entry further down goes, and the
  // list keeps at most kMaxEntries.
  void PushEntry();
  // Removes the entry at the index when there is one; the text stays.
  void removeEntry(int index);
  // Text set by the program: no change of the user's.
  void setText(const QString& text);
  // The entries again from the list, the text kept.
  void showEntries();

  void showPopup() override;
  void hidePopup() override;

signals:
  // The user picked the entry from the drop-down list.
  void picked(int index);
  // The user changed the text: typed it, or stepped to another entry with
  // the arrow keys or the wheel. Also the text of a pick, before picked().
  void edited(const QString& text);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void entryActivated(int index);

  QStringList& entries_;
  // The drop-down list has just closed: an activation now is its pick.
  // Qt also activates an entry whose text was typed when editing ends.
  bool picking_ = false;
};
