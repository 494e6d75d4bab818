#include "HeaderListEdit.h"

#include "BilingualText.h"
#include "Placeholder.h"
#include "TDropSettings.h"
#include "TrimBlanks.h"

namespace {

const BilingualText kPlaceholder{u"（なし）", u"（None）"};

// Empty, or nothing but ideographic spaces: no header a user could see.
bool isIdeographicBlank(const QString& text) {
  for (const QChar c : text) {
    if (c != QChar(0x3000))
      return false;
  }
  return true;
}

} // namespace

bool HeaderListEdit::add(const QString& typed) {
  const QString trimmed = trimBlanks(typed);
  if (isIdeographicBlank(trimmed))
    return false;
  if (s_.HdrList.contains(trimmed))
    return false;
  s_.HdrList.append(typed);
  refillKeepingIndexes();
  return true;
}

HeaderListEdit::Removal HeaderListEdit::remove(int index) {
  if (index < 0 || index >= s_.HdrList.size())
    return Removal::NoEntry;
  if (isPlaceholder(s_.HdrList.at(index)))
    return Removal::Placeholder;
  s_.HdrList.removeAt(index);
  refillKeepingTexts(index);
  return Removal::Removed;
}

bool HeaderListEdit::moveUp(int index) {
  if (index <= 0 || index >= s_.HdrList.size())
    return false;
  exchange(index, index - 1);
  return true;
}

bool HeaderListEdit::moveDown(int index) {
  if (index < 0 || index >= s_.HdrList.size() - 1)
    return false;
  exchange(index, index + 1);
  return true;
}

void HeaderListEdit::clear() {
  s_.HdrList.clear();
  s_.SlotList.clear();
  s_.HDCmbBx.fill(-1);
  s_.HdrList.append(kPlaceholder.in(s_.LangNum));
}

void HeaderListEdit::exchange(int a, int b) {
  s_.HdrList.swapItemsAt(a, b);
  refillKeepingTexts(-1);
}

void HeaderListEdit::refillKeepingIndexes() {
  s_.SlotList = s_.HdrList;
  for (int& index : s_.HDCmbBx) {
    if (index >= s_.SlotList.size())
      index = -1;
  }
}

void HeaderListEdit::refillKeepingTexts(int removedIndex) {
  const QStringList old = s_.SlotList;
  s_.SlotList = s_.HdrList;
  for (int& index : s_.HDCmbBx) {
    const bool keeps = index >= 0 && index < old.size() && index != removedIndex;
    index = keeps ? int(s_.SlotList.indexOf(old.at(index))) : -1;
  }
}
