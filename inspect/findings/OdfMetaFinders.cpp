// OpenDocument meta data and settings.
#include "FindingBuilder.h"
#include "OdfScan.h"
#include "XmlScanner.h"

namespace {

// One row of the table below: the element's local name, the category, and the label and risk
// wording in both languages.
struct MetaRow {
  QStringView element;
  FindingCategory category;
  QStringView ja;
  QStringView en;
  QStringView riskJa;
  QStringView riskEn;
};

constexpr MetaRow MetaRows[] = {
    {u"initial-creator", FindingCategory::Property, u"作成者", u"Author",
     u"作った人の名前が分かります", u"Names who wrote it"},
    {u"creator", FindingCategory::Property, u"前回保存者", u"Last saved by",
     u"最後に保存した人の名前が分かります", u"Names who saved it last"},
    {u"printed-by", FindingCategory::Property, u"前回印刷者", u"Last printed by",
     u"最後に印刷した人の名前が分かります", u"Names who printed it last"},
    {u"generator", FindingCategory::Property, u"プログラム名", u"Program name",
     u"作ったプログラムとその版が分かります", u"Names the program and version that made it"},
    {u"editing-cycles", FindingCategory::Revision, u"編集回数", u"Editing cycles",
     u"何回保存し直したかが分かります", u"Tells how many times it was saved"},
    {u"editing-duration", FindingCategory::Revision, u"編集時間", u"Editing time",
     u"編集にかけた時間が分かります", u"Tells how long it was worked on"},
};

} // namespace

// Reads the meta part once. Custom properties and the template are handled first; any other start
// element is matched against MetaRows.
void findInOdfMeta(OdfScan& scan, const QString& part) {
  XmlScanner xml(scan.read(part));
  while (xml.next()) {
    if (!xml.isStart())
      continue;
    // The property's name and its text are shown as "name = value". An empty value is still
    // reported.
    if (xml.name() == u"user-defined") {
      const QString name = xml.attribute(u"name");
      scan.add(FindingCategory::CustomData,
               bilingual(u"ユーザー定義のプロパティ", u"Custom property"),
               name + QStringLiteral(" = ") + xml.text(), part,
               bilingual(u"一覧に出ない情報 (案件名、組織の分類など) が含まれることがあります",
                         u"May hold what no view shows: project names, the organisation's "
                         u"labels"));
      continue;
    }
    // The template's href attribute is reported as written, even when empty.
    if (xml.name() == u"template") {
      scan.add(FindingCategory::Path, bilingual(u"テンプレート", u"Template"),
               xml.attribute(u"href"), part,
               bilingual(u"作った組織や場所の手がかりになります",
                         u"Hints at the organisation or place it came from"));
      continue;
    }
    // Matches by local name only; the first matching row handles the element and the search stops.
    for (const MetaRow& row : MetaRows) {
      if (xml.name() != row.element)
        continue;
      const QString value = xml.text();
      // Values that are empty or only spaces add no finding.
      if (!value.trimmed().isEmpty())
        scan.add(row.category, bilingual(row.ja, row.en), value, part,
                 bilingual(row.riskJa, row.riskEn));
      break;
    }
  }
}

// Only the PrinterName and PrinterSetup config items are reported, and only when their text is not
// empty.
void findInOdfSettings(OdfScan& scan, const QString& part) {
  XmlScanner xml(scan.read(part));
  while (xml.next()) {
    if (!xml.is(u"config-item"))
      continue;
    const QString name = xml.attribute(u"name");
    if (name != u"PrinterName" && name != u"PrinterSetup")
      continue;
    const QString value = xml.text();
    if (value.isEmpty())
      continue;
    const bool setup = name == u"PrinterSetup";
    scan.add(FindingCategory::Printer,
             setup ? bilingual(u"プリンターの設定データ", u"Printer setup data")
                   : bilingual(u"プリンター名", u"Printer name"),
             setup ? QString::number(value.size()) + QStringLiteral(" bytes (base64)") : value,
             part,
             bilingual(u"使ったプリンターの名前と設定が分かります",
                       u"Names the printer it was set up for and its settings"));
  }
}
