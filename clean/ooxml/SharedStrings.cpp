/*
 * Gathers the value elements of every shared-string cell in the worksheets and marks the indexes
 * they name in an ordered map. It then walks the table's si entries in order: an entry that no
 * cell names is dropped, and each kept entry gets the next new number. Those new numbers are
 * finally written back into the cells.
 */
#include "SharedStrings.h"

#include <QHash>
#include <QList>
#include <functional>
#include <map>

namespace {

// The value elements of the cells that hold a shared string.
void collectStringCells(XmlNode& element, QList<XmlNode*>& values) {
  for (XmlNode& child : element.children) {
    if (child.isText)
      continue;
    // A string cell is not searched any further; every other element, such as sheetData or row, is
    // descended into.
    if (child.is(u"c") && child.attribute(u"t") == u"s") {
      if (XmlNode* value = child.child(u"v"))
        values.append(value);
    } else {
      collectStringCells(child, values);
    }
  }
}

QString textOf(const XmlNode& element) {
  QString text;
  for (const XmlNode& child : element.children)
    if (child.isText)
      text += child.text;
  return text;
}

void setText(XmlNode& element, const QString& text) {
  XmlNode node;
  node.isText = true;
  node.text = text;
  element.children.clear();
  element.children.push_back(std::move(node));
}

} // namespace

void compactSharedStrings(XmlNode& table, const std::vector<XmlNode*>& worksheets) {
  QList<XmlNode*> values;
  for (XmlNode* sheet : worksheets)
    collectStringCells(*sheet, values);
  std::map<qsizetype, qsizetype> renumbered; // old index -> new, in table order
  for (const XmlNode* value : values)
    renumbered.emplace(textOf(*value).trimmed().toLongLong(), 0);
  std::vector<XmlNode> kept;
  qsizetype index = 0;
  qsizetype keptStrings = 0;
  // Only si entries advance the index. With cells naming strings 0 and 3 of four, entries 1 and 2
  // go and cells reading 3 become 1.
  for (XmlNode& child : table.children) {
    if (child.isText || !child.is(u"si")) {
      kept.push_back(std::move(child));
      continue;
    }
    const auto found = renumbered.find(index++);
    if (found == renumbered.end())
      continue;
    found->second = keptStrings++;
    kept.push_back(std::move(child));
  }
  table.children = std::move(kept);
  // After compaction both counts no longer match the table.
  table.removeAttribute(u"count");
  table.removeAttribute(u"uniqueCount");
  for (XmlNode* value : values) {
    const auto found = renumbered.find(textOf(*value).trimmed().toLongLong());
    // An index beyond the table pointed at nothing before either.
    if (found != renumbered.end() && found->first < index)
      setText(*value, QString::number(found->second));
  }
}
