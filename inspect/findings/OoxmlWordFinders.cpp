// Text documents: tracked changes, hidden text, editing-session ids.
#include "OoxmlScan.h"
#include "XmlScanner.h"

#include <QMap>

#include <functional>

namespace {

// Tracked changes of one author, counted by kind. total() gives the finding's count.
struct Changes {
  int insertions = 0;
  int deletions = 0;
  int moves = 0;
  int formats = 0;

  int total() const { return insertions + deletions + moves + formats; }
};

// Counts a change element; false for any other element.
bool countChange(QStringView name, const std::function<Changes&()>& changes) {
  // The changes argument is called only after a change element is matched. This way the map entry
  // for the author is created only then, and not once for every element in the body.
  if (name == u"ins" || name == u"cellIns")
    ++changes().insertions;
  else if (name == u"del" || name == u"cellDel")
    ++changes().deletions;
  else if (name == u"moveFrom" || name == u"moveTo")
    ++changes().moves;
  else if (name.endsWith(u"PrChange") || name == u"tblGridChange" || name == u"numberingChange" ||
           name == u"cellMerge")
    ++changes().formats;
  else
    return false;
  return true;
}

// Adds one Revision finding per author, in QMap key order, which sorts the authors. Changes
// without an author attribute are grouped under the empty key.
void addChanges(OoxmlScan& scan, const QString& part, const QMap<QString, Changes>& byAuthor) {
  for (auto it = byAuthor.cbegin(); it != byAuthor.cend(); ++it) {
    const Changes& c = it.value();
    scan.add(FindingCategory::Revision,
             {QStringLiteral("変更履歴 (挿入 %1, 削除 %2, 移動 %3, 書式 %4)")
                  .arg(c.insertions)
                  .arg(c.deletions)
                  .arg(c.moves)
                  .arg(c.formats),
              QStringLiteral("Tracked changes (%1 insertions, %2 deletions, %3 moves, %4 format "
                             "changes)")
                  .arg(c.insertions)
                  .arg(c.deletions)
                  .arg(c.moves)
                  .arg(c.formats)},
             it.key(), part,
             bilingual(u"削除した文や元の文言と、変更した人の名前が残っています",
                       u"Deleted and original wording stays readable, with who changed it"),
             c.total());
  }
}

} // namespace

void findInWordBody(OoxmlScan& scan, const QString& part) {
  QMap<QString, Changes> byAuthor;
  int hiddenRuns = 0;
  QString hiddenText;
  bool runHidden = false;
  XmlScanner xml(scan.read(part));
  while (xml.next()) {
    if (!xml.isStart())
      continue;
    const QStringView name = xml.name();
    // A new run or paragraph starts out visible, so vanish only hides text inside the run where it
    // appears.
    if (name == u"r" || name == u"p") {
      runHidden = false;
    } else if (name == u"vanish") {
      // A vanish with no val attribute is on. A val of "0" or "false" turns hiding off for this
      // run.
      runHidden = isOn(xml.attribute(u"val"));
      // Adds 1 for each vanish that is on. The count is the number of hidden runs, not the number
      // of characters.
      hiddenRuns += runHidden;
    } else if (name == u"t" && runHidden) {
      const QString text = xml.text();
      // Text stops being added once the excerpt length is passed. The last piece added can go past
      // that length, and excerpt cuts it down.
      if (hiddenText.size() <= kExcerptLength)
        hiddenText += text;
    } else {
      // Every other start tag, unhidden t elements among them, is offered to countChange. Elements
      // that are not changes are ignored there.
      countChange(name, [&]() -> Changes& { return byAuthor[xml.attribute(u"author")]; });
    }
  }
  // Revision findings come before the hidden-text finding.
  addChanges(scan, part, byAuthor);
  if (hiddenRuns > 0)
    scan.add(FindingCategory::Hidden, bilingual(u"非表示の文字", u"Hidden text"),
             excerpt(hiddenText), part,
             bilingual(u"画面や印刷には出ませんが、開けば読めます",
                       u"Not shown or printed, but readable to anyone who opens the file"),
             hiddenRuns);
}

void findInWordSettings(OoxmlScan& scan, const QString& part) {
  int rsids = 0;
  QString rsidRoot;
  XmlScanner xml(scan.read(part));
  while (xml.next()) {
    if (!xml.isStart())
      continue;
    // The rsid elements are only counted. The root session id is the value the finding shows.
    if (xml.name() == u"rsid") {
      ++rsids;
    } else if (xml.name() == u"rsidRoot") {
      rsidRoot = xml.attribute(u"val");
    } else if (xml.name() == u"docId") {
      scan.add(FindingCategory::Identifier, bilingual(u"文書 ID", u"Document id"),
               xml.attribute(u"val"), part,
               bilingual(u"同じ元から作った文書どうしを結び付けられます",
                         u"Links this file to other copies made from the same document"));
    }
  }
  if (rsids > 0)
    scan.add(FindingCategory::Identifier,
             bilingual(u"編集セッション ID (rsid)", u"Editing-session ids (rsid)"), rsidRoot, part,
             bilingual(u"編集の回数と、別の文書と同じ編集から来たことが分かります",
                       u"Tells how often it was edited and links it to documents of the same "
                       u"sessions"),
             rsids);
}
