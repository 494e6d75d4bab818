#pragma once

#include <QComboBox>
#include <QStringList>

#include <functional>

// An editable list box whose entries are one of the user lists of the
// settings record. New entries come in at the top; Enter and a double
// click are handed to the page, which decides what they do.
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

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QStringList& entries_;
};
