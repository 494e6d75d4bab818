/*
 * Rewrites ODF content or styles XML so it leaves out what the clean options ask to remove.
 * cleanOdfContent first plans the document with planOdfContent, then streams it through rewriteXml
 * with ContentRules. For each start tag, ContentRules decides to keep, drop, empty or unwrap the
 * element. Rules are tried in a fixed order: marks that always go, then hidden content if asked,
 * then notes, attachments, macros and links. open pushes a frame for each element that is not
 * dropped, and end pops one, which keeps the table, row and master-page state in step.
 */
#include "OdfContentPlan.h"
#include "OdfNames.h"
#include "OdfPartCleaners.h"
#include "OdfXmlRewriter.h"

#include <QList>

#include <algorithm>
#include <vector>

namespace {

// These are the two values of visibility that hide a row or column; visible and any other value do
// not.
bool hides(QStringView visibility) {
  return visibility == u"collapse" || visibility == u"filter";
}

// Reads a repeat count and clamps it to 1..1048576. A missing or unreadable value gives 0 and so
// counts as 1. A huge value cannot inflate the column tallies.
qint64 repeated(const XmlElement& element, QStringView attribute) {
  return std::clamp<qint64>(localAttribute(element.attributes, attribute).toLongLong(), 1, 1 << 20);
}

// What a cell holds besides its look and its place.
constexpr QStringView CellValues[] = {u"value-type", u"value",         u"date-value",
                                      u"time-value", u"boolean-value", u"string-value",
                                      u"currency",   u"formula"};

// Removes value attributes by local name whatever their prefix. Style and spanning attributes
// stay, so the cell keeps its look and its place.
void emptyCell(XmlElement& cell) {
  cell.attributes.removeIf([](const QXmlStreamAttribute& attribute) {
    return std::find(std::begin(CellValues), std::end(CellValues), attribute.name()) !=
           std::end(CellValues);
  });
}

// State per open table: the columns declared so far and the column ranges declared hidden.
struct TableState {
  qint64 columns = 0;
  QList<std::pair<qint64, qint64>> hiddenColumns; // [first, end)

  // A cell span counts as hidden only when a single hidden range covers it entirely. For example,
  // ranges [2,4) and [4,6) do not cover cells [3,5), because neither range alone holds the whole
  // span.
  bool allHidden(qint64 first, qint64 end) const {
    for (const auto& [hiddenFirst, hiddenEnd] : hiddenColumns)
      if (hiddenFirst <= first && end <= hiddenEnd)
        return true;
    return false;
  }
};

// State per open row: the cells counted so far, and whether the row itself was hidden.
struct RowState {
  qint64 cells = 0;
  bool hidden = false;
};

class ContentRules : public XmlRules {
public:
  ContentRules(const CleanOptions& options, const OdfContentPlan& plan)
      : options_(options)
      , plan_(plan) {}

  XmlEdit start(XmlElement& element) override {
    // Revision session ids are removed from every element, whatever else happens to it.
    removeAttribute(element.attributes, OdfNames::officeooo, u"rsid");
    removeAttribute(element.attributes, OdfNames::officeooo, u"paragraph-rsid");
    XmlEdit edit = always(element);
    // The first rule that returns something other than Keep decides.
    if (edit == XmlEdit::Keep && options_.removeHidden)
      edit = hidden(element);
    if (edit == XmlEdit::Keep)
      edit = asked(element);
    // Only elements that are not dropped get a frame.
    if (edit != XmlEdit::Drop)
      open(element);
    return edit;
  }

  void end(QStringView) override {
    // Pops exactly what open pushed for the element that is now ending.
    switch (frames_.back()) {
    case Frame::Table:
      tables_.pop_back();
      break;
    case Frame::Row:
      rows_.pop_back();
      break;
    case Frame::MasterPage:
      --masterPages_;
      break;
    case Frame::Other:
      break;
    }
    frames_.pop_back();
  }

private:
  enum class Frame { Other, Table, Row, MasterPage };

  bool is(const XmlElement& element, QStringView ns, QStringView name) const {
    return element.namespaceUri == ns && element.name == name;
  }

  // Comments go with their authors; tracked changes are accepted: the marks
  // go, insertions stay where they are, and what was deleted lives only in
  // the list of changes, which is emptied (recording stays as it was).
  XmlEdit always(const XmlElement& element) const {
    if (element.name == u"annotation" || element.name == u"annotation-end")
      return XmlEdit::Drop;
    if (element.name == u"tracked-changes" &&
        (element.namespaceUri == OdfNames::text || element.namespaceUri == OdfNames::table))
      return XmlEdit::Empty;
    if (element.namespaceUri == OdfNames::text &&
        (element.name == u"change-start" || element.name == u"change-end" ||
         element.name == u"change"))
      return XmlEdit::Drop;
    return XmlEdit::Keep;
  }

  XmlEdit hidden(XmlElement& element) {
    const QStringView name = element.name;
    const QStringView styleName = localAttribute(element.attributes, u"style-name");
    // Paragraphs the plan marked by ordinal, those around a true hidden-paragraph field, are
    // dropped along with the field itself.
    if (plan_.hiddenParagraphs.contains(element.ordinal) ||
        is(element, OdfNames::text, u"hidden-paragraph"))
      return XmlEdit::Drop;
    if (is(element, OdfNames::text, u"hidden-text"))
      return localAttribute(element.attributes, u"is-hidden") == u"false" ? XmlEdit::Unwrap
                                                                          : XmlEdit::Drop;
    if (element.namespaceUri == OdfNames::text &&
        (name == u"span" || name == u"p" || name == u"h") &&
        plan_.hiddenTextStyles.contains(styleName.toString()))
      return XmlEdit::Drop;
    if (is(element, OdfNames::text, u"section") &&
        localAttribute(element.attributes, u"display") == u"none")
      return XmlEdit::Drop;
    if (is(element, OdfNames::table, u"table") && plan_.dropsHiddenTables() &&
        plan_.hiddenTableStyles.contains(styleName.toString()))
      return XmlEdit::Drop;
    if (is(element, OdfNames::draw, u"page") && plan_.dropsHiddenPages() &&
        plan_.hiddenPageStyles.contains(styleName.toString()))
      return XmlEdit::Drop;
    return hiddenCells(element);
  }

  // Rows and columns stay, so that every reference to a cell still finds
  // it; what hidden cells hold goes, and they show again, empty.
  XmlEdit hiddenCells(XmlElement& element) {
    // Only table-namespace elements inside an open table are handled here.
    if (element.namespaceUri != OdfNames::table || tables_.empty())
      return XmlEdit::Keep;
    const QStringView name = element.name;
    const bool hiddenLine = hides(localAttribute(element.attributes, u"visibility"));
    // visibility is removed from every table element, hidden or not, so hidden lines show again.
    removeVisibility(element);
    if (name == u"table-column") {
      TableState& table = tables_.back();
      // For example, a hidden column repeated 3 times after 2 visible columns records [2,5) and
      // brings the count to 5.
      const qint64 count = repeated(element, u"number-columns-repeated");
      if (hiddenLine)
        table.hiddenColumns.append({table.columns, table.columns + count});
      table.columns += count;
    } else if (name == u"table-row") {
      // Held until open pushes it as this row's state.
      rowHidden_ = hiddenLine;
    } else if ((name == u"table-cell" || name == u"covered-table-cell") && !rows_.empty()) {
      RowState& row = rows_.back();
      const qint64 first = row.cells;
      row.cells += repeated(element, u"number-columns-repeated");
      // Example: a cell repeated 3 times at count 2 in a visible row spans [2,5). It is emptied
      // when one hidden range covers [2,5), and kept when only [2,4) is hidden.
      if (row.hidden || tables_.back().allHidden(first, row.cells)) {
        emptyCell(element);
        return XmlEdit::Empty;
      }
    }
    return XmlEdit::Keep;
  }

  static void removeVisibility(XmlElement& element) {
    removeAttribute(element.attributes, OdfNames::table, u"visibility");
  }

  XmlEdit asked(const XmlElement& element) const {
    // Only notes outside every master page go.
    if (options_.removeNotes && is(element, OdfNames::presentation, u"notes") && masterPages_ == 0)
      return XmlEdit::Drop;
    if (options_.removeAttachments && element.namespaceUri == OdfNames::draw &&
        (element.name == u"object" || element.name == u"object-ole"))
      return XmlEdit::Drop;
    // A matching macro rule decides; otherwise links are checked next.
    if (options_.removeMacros)
      if (const XmlEdit edit = macro(element); edit != XmlEdit::Keep)
        return edit;
    if (options_.removeLinks)
      return link(element);
    return XmlEdit::Keep;
  }

  // Event bindings that run a script go; a field that runs one keeps its text.
  XmlEdit macro(const XmlElement& element) const {
    if (is(element, OdfNames::script, u"event-listener") ||
        is(element, OdfNames::office, u"script"))
      return XmlEdit::Drop;
    if (is(element, OdfNames::presentation, u"event-listener")) {
      const QStringView href = attributeValue(element.attributes, OdfNames::xlink, u"href");
      // Presentation events go only when their target is a script or macro URL; events with other
      // targets stay.
      if (href.startsWith(u"vnd.sun.star.script:") || href.startsWith(u"macro:"))
        return XmlEdit::Drop;
    }
    if (is(element, OdfNames::text, u"execute-macro"))
      return XmlEdit::Unwrap;
    return XmlEdit::Keep;
  }

  // The link goes; what it last brought in stays as the document shows it.
  XmlEdit link(const XmlElement& element) const {
    static constexpr std::pair<QStringView, QStringView> Sources[] = {
        {OdfNames::text, u"section-source"},         {OdfNames::text, u"dde-connection-decls"},
        {OdfNames::office, u"dde-source"},           {OdfNames::table, u"table-source"},
        {OdfNames::table, u"cell-range-source"},     {OdfNames::table, u"dde-links"},
        {OdfNames::table, u"database-source-sql"},   {OdfNames::table, u"database-source-table"},
        {OdfNames::table, u"database-source-query"},
    };
    for (const auto& [ns, name] : Sources)
      if (is(element, ns, name))
        return XmlEdit::Drop;
    // A DDE field keeps its last shown text without the link.
    if (is(element, OdfNames::text, u"dde-connection"))
      return XmlEdit::Unwrap;
    return XmlEdit::Keep;
  }

  void open(const XmlElement& element) {
    Frame frame = Frame::Other;
    if (is(element, OdfNames::table, u"table")) {
      tables_.emplace_back();
      frame = Frame::Table;
    } else if (is(element, OdfNames::table, u"table-row")) {
      // The row takes the visibility that hiddenCells read from its own tag, and the flag is
      // cleared for the next row.
      rows_.push_back({0, rowHidden_});
      rowHidden_ = false;
      frame = Frame::Row;
    } else if (is(element, OdfNames::style, u"master-page")) {
      // A counter rather than a flag, so every enclosing master page is counted.
      ++masterPages_;
      frame = Frame::MasterPage;
    }
    frames_.push_back(frame);
  }

  const CleanOptions& options_;
  const OdfContentPlan& plan_;
  std::vector<Frame> frames_;
  std::vector<TableState> tables_;
  std::vector<RowState> rows_;
  bool rowHidden_ = false;
  int masterPages_ = 0;
};

} // namespace

QByteArray cleanOdfContent(const QByteArray& xml, const CleanOptions& options,
                           const QSet<QString>& hiddenTextStyles) {
  const OdfContentPlan plan = planOdfContent(xml, hiddenTextStyles);
  ContentRules rules(options, plan);
  return rewriteXml(xml, rules);
}
