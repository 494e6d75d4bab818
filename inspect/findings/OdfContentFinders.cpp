// OpenDocument content: comments, tracked changes, hidden content, notes.
#include "FindingBuilder.h"
#include "OdfScan.h"
#include "XmlScanner.h"

#include <QMap>
#include <QSet>

namespace {

// Shared wording for the hidden section, sheet, slide, row and column findings; hidden text has
// its own wording.
FindingText hiddenRisk() {
  return bilingual(u"画面には出ませんが、開いて表示し直せば読めます",
                   u"Not on screen, but anyone can show it again");
}

// Filled by one forward pass over a part, then turned into findings by addFindings. A style name
// is looked up only when an element using it is read, so a style counts only if its definition
// came earlier in the part.
struct ContentState {
  // Automatic styles that hide what uses them.
  QSet<QString> hiddenTextStyles;
  QSet<QString> hiddenTableStyles;
  QSet<QString> hiddenPageStyles;
  QString style;

  QMap<QString, int> commentsBy;
  QMap<QString, QMap<QString, int>> changesBy; // author -> kind -> count
  // Local name of the last change element opened, e.g. "deletion". It stays set until the next
  // one, so each change-info is credited to the kind opened before it.
  QString changeKind;
  bool inAnnotation = false;
  bool inChangeInfo = false;
  // Last dc:creator text inside an annotation or change-info. It is cleared when either opens, so
  // one author never carries over to the next.
  QString author;

  int hiddenText = 0;
  QString hiddenExcerpt;
  QMap<QString, int> hiddenRows;    // sheet -> rows
  QMap<QString, int> hiddenColumns; // sheet -> columns
  QStringList hiddenSheets;
  QStringList hiddenSections;
  QStringList hiddenSlides;
  // Raised on start and lowered in readEnd. Notes paragraphs are collected only inside notes and
  // outside any master page.
  int notesDepth = 0;
  int masterDepth = 0; // notes of a master page are a layout, not notes
  QString notes;
  // Name of the last table opened, and the key for the rows and columns that follow it. Rows seen
  // before any table fall under the empty name.
  QString table;
};

// Keeps a repeat count between 1 and 1 << 20. An absent or non-numeric attribute gives 0 from
// toInt and so 1; "3" gives 3; "-5" gives 1.
int repeated(const XmlScanner& xml, QStringView attribute) {
  return std::clamp(xml.attribute(attribute).toInt(), 1, 1 << 20);
}

// Each properties element is credited to the style element opened most recently.
void readStyle(XmlScanner& xml, ContentState& state) {
  const QStringView name = xml.name();
  if (name == u"style")
    state.style = xml.attribute(u"name");
  else if (name == u"text-properties" && xml.attribute(u"display") == u"none")
    state.hiddenTextStyles.insert(state.style);
  else if (name == u"table-properties" && xml.attribute(u"display") == u"false")
    state.hiddenTableStyles.insert(state.style);
  else if (name == u"drawing-page-properties" && xml.attribute(u"visibility") == u"hidden")
    state.hiddenPageStyles.insert(state.style);
}

// Comments and tracked changes name their authors in dc:creator.
void readAuthors(XmlScanner& xml, ContentState& state) {
  const QStringView name = xml.name();
  if (name == u"annotation") {
    state.inAnnotation = true;
    state.author.clear();
  } else if (name == u"insertion" || name == u"deletion" || name == u"format-change" ||
             name == u"cell-content-change" || name == u"movement") {
    state.changeKind = name.toString();
  } else if (name == u"change-info") {
    state.inChangeInfo = true;
    state.author.clear();
  } else if (name == u"creator" && (state.inAnnotation || state.inChangeInfo)) {
    state.author = xml.text();
  }
}

// Called for every start element. Branches match by local name, and the style checks see only
// styles that readStyle has already recorded.
void readHidden(XmlScanner& xml, ContentState& state) {
  const QStringView name = xml.name();
  const QString styleName = xml.attribute(u"style-name");
  if ((name == u"span" || name == u"p") && state.hiddenTextStyles.contains(styleName)) {
    ++state.hiddenText;
    const QString text = xml.text();
    // The text grows only while at or under kExcerptLength, so it can pass that length by the last
    // piece added.
    if (state.hiddenExcerpt.size() <= kExcerptLength)
      state.hiddenExcerpt += text + u' ';
  } else if (name == u"hidden-text" || name == u"hidden-paragraph") {
    ++state.hiddenText;
    if (state.hiddenExcerpt.size() <= kExcerptLength)
      state.hiddenExcerpt += xml.attribute(u"string-value") + u' ';
  } else if (name == u"section" && xml.attribute(u"display") == u"none") {
    state.hiddenSections.append(xml.attribute(u"name"));
  } else if (name == u"table") {
    // The current table is set for every table, hidden or not, so later rows and columns are
    // counted under the right sheet.
    state.table = xml.attribute(u"name");
    if (state.hiddenTableStyles.contains(styleName))
      state.hiddenSheets.append(state.table);
  } else if (name == u"table-row" && xml.attribute(u"visibility") == u"collapse") {
    // One collapsed row element can stand for several rows; number-rows-repeated="4" adds 4 to
    // this sheet's total.
    state.hiddenRows[state.table] += repeated(xml, u"number-rows-repeated");
  } else if (name == u"table-column" && xml.attribute(u"visibility") == u"collapse") {
    state.hiddenColumns[state.table] += repeated(xml, u"number-columns-repeated");
  } else if (name == u"page" && state.hiddenPageStyles.contains(styleName)) {
    state.hiddenSlides.append(xml.attribute(u"name"));
  }
}

void readEnd(XmlScanner& xml, ContentState& state) {
  if (xml.ends(u"annotation")) {
    ++state.commentsBy[state.author];
    state.inAnnotation = false;
  } else if (xml.ends(u"change-info") && state.inChangeInfo) {
    ++state.changesBy[state.author][state.changeKind];
    state.inChangeInfo = false;
  } else if (xml.ends(u"notes")) {
    --state.notesDepth;
  } else if (xml.ends(u"master-page")) {
    --state.masterDepth;
  }
}

// Gives one finding per list: its value is the names joined with commas, and its count is the
// number of names. An empty list adds nothing.
void addHidden(OdfScan& scan, const QString& part, const QStringList& names,
               const FindingText& what) {
  if (!names.isEmpty())
    scan.add(FindingCategory::Hidden, what, names.join(QStringLiteral(", ")), part, hiddenRisk(),
             static_cast<int>(names.size()));
}

// Findings come out in a fixed order: comments, changes, hidden text, sections, sheets, slides,
// rows, columns, notes. QMap keys come out sorted.
void addFindings(OdfScan& scan, const QString& part, const ContentState& state) {
  for (auto it = state.commentsBy.cbegin(); it != state.commentsBy.cend(); ++it)
    scan.add(FindingCategory::Comment, bilingual(u"コメント", u"Comments"), it.key(), part,
             bilingual(u"コメントの文とその作成者が、受け取った人に読めます",
                       u"The comments and who wrote them are readable to whoever receives it"),
             it.value());
  for (auto it = state.changesBy.cbegin(); it != state.changesBy.cend(); ++it) {
    int total = 0;
    QStringList kinds;
    // One author with 2 insertions and 1 deletion gives "deletion 1, insertion 2", since the map
    // sorts kinds by name, and a total of 3.
    for (auto kind = it->cbegin(); kind != it->cend(); ++kind) {
      total += kind.value();
      kinds.append(kind.key() + u' ' + QString::number(kind.value()));
    }
    scan.add(FindingCategory::Revision,
             {QStringLiteral("変更履歴 (") + kinds.join(QStringLiteral(", ")) + u')',
              QStringLiteral("Tracked changes (") + kinds.join(QStringLiteral(", ")) + u')'},
             it.key(), part,
             bilingual(u"削除した文や元の文言と、変更した人の名前が残っています",
                       u"Deleted and original wording stays readable, with who changed it"),
             total);
  }
  if (state.hiddenText > 0)
    scan.add(FindingCategory::Hidden, bilingual(u"非表示の文字", u"Hidden text"),
             excerpt(state.hiddenExcerpt), part,
             bilingual(u"画面や印刷には出ませんが、開けば読めます",
                       u"Not shown or printed, but readable to anyone who opens the file"),
             state.hiddenText);
  addHidden(scan, part, state.hiddenSections, bilingual(u"非表示の区域", u"Hidden section"));
  addHidden(scan, part, state.hiddenSheets, bilingual(u"非表示のシート", u"Hidden sheet"));
  addHidden(scan, part, state.hiddenSlides, bilingual(u"非表示のスライド", u"Hidden slide"));
  for (auto it = state.hiddenRows.cbegin(); it != state.hiddenRows.cend(); ++it)
    scan.add(FindingCategory::Hidden, bilingual(u"非表示の行", u"Hidden rows"), it.key(), part,
             hiddenRisk(), it.value());
  for (auto it = state.hiddenColumns.cbegin(); it != state.hiddenColumns.cend(); ++it)
    scan.add(FindingCategory::Hidden, bilingual(u"非表示の列", u"Hidden columns"), it.key(), part,
             hiddenRisk(), it.value());
  // Notes made only of spaces add no finding.
  if (!state.notes.trimmed().isEmpty())
    scan.add(FindingCategory::Notes, bilingual(u"発表者のノート", u"Speaker notes"),
             excerpt(state.notes), part,
             bilingual(u"発表者だけに向けたメモが、受け取った人に読めます",
                       u"Notes meant for the speaker are readable to whoever receives it"));
}

} // namespace

void findInOdfContent(OdfScan& scan, const QString& part) {
  ContentState state;
  XmlScanner xml(scan.read(part));
  // End events go only to readEnd. Start events go to all three readers, since one element can
  // matter to more than one.
  while (xml.next()) {
    if (!xml.isStart()) {
      readEnd(xml, state);
      continue;
    }
    if (xml.name() == u"master-page") {
      ++state.masterDepth;
    } else if (xml.name() == u"notes") {
      ++state.notesDepth;
    } else if (state.notesDepth > 0 && state.masterDepth == 0 && xml.name() == u"p") {
      state.notes += xml.text() + u' ';
      continue;
    }
    readStyle(xml, state);
    readAuthors(xml, state);
    readHidden(xml, state);
  }
  addFindings(scan, part, state);
}
