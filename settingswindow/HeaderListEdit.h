#pragma once

#include <QString>

struct TDropSettings;

// Edits of the header list and how the six header slots follow them:
// an add keeps each slot's index, a delete or a move keeps each slot's
// header by its text, a clear leaves the slots empty until the next edit.
class HeaderListEdit {
public:
  enum class Removal { Removed, Placeholder, NoEntry };

  explicit HeaderListEdit(TDropSettings& settings)
      : s_(settings) {}

  // Appends the text as typed unless its trimmed form is empty, a lone
  // ideographic space, or already listed. True when appended.
  bool add(const QString& typed);
  // The placeholder stays: it stands for "no header".
  Removal remove(int index);
  // Exchange with the neighbour; nothing at the ends. True when moved.
  bool moveUp(int index);
  bool moveDown(int index);
  // The list keeps only the placeholder of the interface language.
  void clear();

private:
  void exchange(int a, int b);
  void refillKeepingIndexes();
  void refillKeepingTexts(int removedIndex);

  TDropSettings& s_;
};
