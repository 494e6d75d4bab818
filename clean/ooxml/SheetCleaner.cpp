/*
 * Edits a workbook and its worksheets once sheets and hidden content have gone. The workbook part
 * finds the positions of removed sheets by their relationship ids, drops the defined names scoped
 * to those sheets and shifts the localSheetId of the rest. A worksheet marks its hidden column
 * ranges in a difference array and sums it into one flag per column. It then removes hidden rows
 * and the cells of flagged columns.
 */
#include "SheetCleaner.h"

#include "XmlEdit.h"

#include <QList>
#include <utility>

namespace {

constexpr int kColumns = 16384; // the columns a sheet has

bool isOn(const QString& value) {
  return value == u"1" || value == u"true";
}

// Removing first keeps the attribute from appearing twice.
void setAttribute(XmlNode& element, const QString& name, const QString& value) {
  element.removeAttribute(name);
  element.attributes.append(name, value);
}

// Positions of the sheets that went, in order.
QList<int> gonePositions(const XmlNode& workbook, const QSet<QString>& goneIds) {
  QList<int> positions;
  const XmlNode* sheets = workbook.child(u"sheets");
  if (!sheets)
    return positions;
  int position = 0;
  // Only sheet elements count, and a sheet whose relationship id is among goneIds records its
  // position.
  for (const XmlNode& sheet : sheets->children) {
    if (!sheet.is(u"sheet"))
      continue;
    for (const QXmlStreamAttribute& attribute : sheet.attributes)
      if (isRelationshipNamespace(attribute.namespaceUri()) &&
          goneIds.contains(attribute.value().toString()))
        positions.append(position);
    ++position;
  }
  return positions;
}

// A position after the sheets that went before it; -1 when its sheet went.
int shifted(int position, const QList<int>& gone) {
  // With sheets 1 and 3 gone, position 4 becomes 2 and position 3 gives -1.
  if (gone.contains(position))
    return -1;
  return position - static_cast<int>(std::count_if(gone.begin(), gone.end(),
                                                   [&](int g) { return g < position; }));
}

void correctViews(XmlNode& workbook) {
  XmlNode* views = workbook.child(u"bookViews");
  if (!views)
    return;
  for (XmlNode& view : views->children)
    if (view.is(u"workbookView")) {
      // Both count sheet positions that the removal changed, so they are dropped rather than
      // shifted.
      view.removeAttribute(u"activeTab");
      view.removeAttribute(u"firstSheet");
    }
}

// Reads the leading capitals of a reference: C5 gives 3 and AA1 gives 27, while no letters gives
// 0. The loop stops once past kColumns, so a long run of letters cannot overflow.
int columnOf(QStringView cell) {
  int column = 0;
  for (const QChar c : cell) {
    if (c < u'A' || c > u'Z')
      break;
    column = column * 26 + (c.unicode() - u'A' + 1);
    if (column > kColumns)
      break;
  }
  return column;
}

} // namespace

void cleanWorkbook(XmlNode& root, const QSet<QString>& goneIds, const CleanOptions& options) {
  const QList<int> gone = gonePositions(root, goneIds);
  if (!gone.isEmpty())
    correctViews(root);
  editElements(root, [&](const XmlNode&, XmlNode& element) {
    if (element.is(u"absPath"))
      return Fate::Remove;
    if (element.is(u"AlternateContent") && element.contains(u"absPath"))
      return Fate::Remove;
    if (!element.is(u"definedName"))
      return Fate::Keep;
    if (options.removeHidden && isOn(element.attribute(u"hidden")))
      return Fate::Remove;
    const QString local = element.attribute(u"localSheetId");
    // Without localSheetId a name belongs to the whole workbook and is kept.
    if (local.isEmpty() || gone.isEmpty())
      return Fate::Keep;
    const int position = shifted(local.toInt(), gone);
    if (position < 0)
      return Fate::Remove;
    setAttribute(element, QStringLiteral("localSheetId"), QString::number(position));
    return Fate::Keep;
  });
}

void cleanWorksheet(XmlNode& root) {
  // Ranges are counted in and out per column, so that many ranges cost no more
  // than one pass over the columns.
  std::vector<int> rangeStarts(kColumns + 2, 0);
  bool anyHidden = false;
  if (XmlNode* columns = root.child(u"cols")) {
    std::erase_if(columns->children, [&](const XmlNode& column) {
      if (!column.is(u"col") || !isOn(column.attribute(u"hidden")))
        return false;
      // A missing or unparsed min becomes 1, and a max below min becomes min.
      const int first = std::clamp(column.attribute(u"min").toInt(), 1, kColumns);
      const int last = std::clamp(column.attribute(u"max").toInt(), first, kColumns);
      // A col with min 2 and max 4 adds 1 at 2 and subtracts 1 at 5, so the running sum is
      // positive for 2 to 4; the array holds kColumns + 2 so that last + 1 always fits.
      ++rangeStarts[first];
      --rangeStarts[last + 1];
      anyHidden = true;
      return true;
    });
    if (!columns->child(u"col"))
      std::erase_if(root.children, [](const XmlNode& node) { return node.is(u"cols"); });
  }
  std::vector<bool> hidden(kColumns + 1, false);
  for (int column = 1, depth = 0; column <= kColumns; ++column)
    hidden[column] = (depth += rangeStarts[column]) > 0;
  editElements(root, [&](const XmlNode&, XmlNode& element) {
    if (element.is(u"row") && isOn(element.attribute(u"hidden")))
      return Fate::Remove;
    if (!element.is(u"c") || !anyHidden)
      return Fate::Keep;
    const int column = columnOf(element.attribute(u"r"));
    return column >= 1 && column <= kColumns && hidden[column] ? Fate::Remove : Fate::Keep;
  });
}
