// Workbooks: hidden sheets, rows, columns and names, the local save path,
// data connections, pivot caches and shared-workbook revision logs.
#include "OoxmlScan.h"
#include "XmlScanner.h"

#include <QMap>

namespace {

FindingText hiddenRisk() {
  return bilingual(u"画面には出ませんが、開いて表示し直せば読めます",
                   u"Not on screen, but anyone can show it again");
}

} // namespace

// Reads the workbook's sheets, hidden names and save path.
void findInWorkbook(OoxmlScan& scan, const QString& part) {
  XmlScanner xml(scan.read(part));
  while (xml.next()) {
    if (!xml.isStart())
      continue;
    if (xml.name() == u"sheet") {
      const QString name = xml.attribute(u"name");
      // Maps the worksheet part reached by this sheet's relationship id to the sheet name.
      // findInWorksheet looks its name up here, so the workbook has to be read first.
      scan.sheetNames.insert(scan.package.target(part, xml.attribute(u"id")), name);
      const QString state = xml.attribute(u"state");
      // A "hidden" sheet and a "veryHidden" sheet get separate findings with different risk
      // wording. Any other state adds nothing.
      if (state == u"hidden")
        scan.add(FindingCategory::Hidden, bilingual(u"非表示のシート", u"Hidden sheet"), name, part,
                 hiddenRisk());
      else if (state == u"veryHidden")
        scan.add(FindingCategory::Hidden, bilingual(u"完全に非表示のシート", u"Very hidden sheet"),
                 name, part,
                 bilingual(u"表示し直す操作にも出ませんが、ファイルには全部残っています",
                           u"Not even listed to be shown again, yet all of it is in the file"));
    } else if (xml.name() == u"definedName" && isOn(xml.attribute(u"hidden")) &&
               xml.hasAttribute(u"hidden")) {
      // Reported only when the hidden attribute is present and isOn accepts its value.
      scan.add(FindingCategory::Hidden, bilingual(u"非表示の名前", u"Hidden defined name"),
               xml.attribute(u"name"), part, hiddenRisk());
    } else if (xml.name() == u"absPath") {
      scan.add(FindingCategory::Path, bilingual(u"保存した場所", u"Local save path"),
               xml.attribute(u"url"), part,
               bilingual(u"保存した人のフォルダー名 (多くはユーザー名) が分かります",
                         u"Shows the folder it was saved in, often with the user's name"));
    }
  }
}

// Adds up to two findings for one worksheet: a count of hidden rows and a count of hidden columns.
void findInWorksheet(OoxmlScan& scan, const QString& part) {
  int rows = 0;
  qint64 columns = 0;
  XmlScanner xml(scan.read(part));
  while (xml.next()) {
    // Skips every element that is not a start carrying a hidden attribute that isOn accepts.
    if (!xml.isStart() || !isOn(xml.attribute(u"hidden")) || !xml.hasAttribute(u"hidden"))
      continue;
    if (xml.name() == u"row")
      ++rows;
    else if (xml.name() == u"col")
      columns +=
          std::clamp(xml.attribute(u"max").toLongLong() - xml.attribute(u"min").toLongLong() + 1,
                     qint64(1), qint64(16384));
  }
  // The name is empty when the workbook did not map this part.
  const QString sheet = scan.sheetNames.value(part);
  if (rows > 0)
    scan.add(FindingCategory::Hidden, bilingual(u"非表示の行", u"Hidden rows"), sheet, part,
             hiddenRisk(), rows);
  if (columns > 0)
    scan.add(FindingCategory::Hidden, bilingual(u"非表示の列", u"Hidden columns"), sheet, part,
             hiddenRisk(), static_cast<int>(std::min<qint64>(columns, 16384)));
}

void findConnections(OoxmlScan& scan, const QString& part) {
  XmlScanner xml(scan.read(part));
  QString name;
  while (xml.next()) {
    if (!xml.isStart())
      continue;
    // The name stays set for the source elements that follow, until the next connection element
    // replaces it.
    if (xml.name() == u"connection")
      name = xml.attribute(u"name");
    const QString source = xml.name() == u"dbPr"     ? xml.attribute(u"connection")
                           : xml.name() == u"webPr"  ? xml.attribute(u"url")
                           : xml.name() == u"textPr" ? xml.attribute(u"sourceFile")
                                                     : QString();
    // Reported as "name: source", or just the source when the connection has no name.
    if (!source.isEmpty())
      scan.add(FindingCategory::ExternalLink, bilingual(u"データ接続", u"Data connection"),
               name.isEmpty() ? source : name + QStringLiteral(": ") + source, part,
               bilingual(u"接続先のサーバーやパス、ときに利用者名が分かります",
                         u"Names the server or path it reads from, sometimes a user name"));
  }
}

void findPivotCache(OoxmlScan& scan, const QString& part) {
  XmlScanner xml(scan.read(part));
  int records = 0;
  while (xml.next()) {
    if (xml.is(u"pivotCacheDefinition")) {
      // The count comes from the definition element and applies to any worksheetSource read after
      // it.
      records = xml.attribute(u"recordCount").toInt();
    } else if (xml.is(u"worksheetSource")) {
      const QString sheet = xml.attribute(u"sheet");
      const QString source =
          xml.hasAttribute(u"name") ? xml.attribute(u"name") : sheet + u'!' + xml.attribute(u"ref");
      scan.add(FindingCategory::CustomData,
               bilingual(u"ピボットキャッシュ (元データの写し)",
                         u"Pivot cache (a copy of its source data)"),
               source, part,
               bilingual(u"元の表を消しても、その全データがファイルに残っています",
                         u"All source rows travel with the file, even if the source was deleted"),
               std::max(records, 1));
    }
  }
}

void findSharedRevisions(OoxmlScan& scan, const QString& part) {
  QMap<QString, int> byUser;
  XmlScanner xml(scan.read(part));
  // Counts one revision per header element, grouped by userName. An empty name is a group of its
  // own.
  while (xml.next())
    if (xml.is(u"header"))
      ++byUser[xml.attribute(u"userName")];
  // One finding per user, in the user names' sorted order, each carrying that user's revision
  // count.
  for (auto it = byUser.cbegin(); it != byUser.cend(); ++it)
    scan.add(
        FindingCategory::Revision,
        bilingual(u"共有ブックの変更履歴", u"Shared workbook revision log"), it.key(), part,
        bilingual(u"誰がいつ何を変えたかが残っています", u"Records who changed what, and when"),
        it.value());
}
