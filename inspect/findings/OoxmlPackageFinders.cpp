// Parts of any OOXML package: custom properties and XML, the template,
// printer settings.
#include "OoxmlScan.h"
#include "XmlScanner.h"

#include <QtEndian>

// Each property element names the value held in the next start element after it. The name is then
// cleared, so only that first child is reported.
void findCustomProperties(OoxmlScan& scan, const QString& part) {
  XmlScanner xml(scan.read(part));
  QString name;
  while (xml.next()) {
    if (xml.is(u"property")) {
      name = xml.attribute(u"name");
    } else if (xml.isStart() && !name.isEmpty()) {
      // Names starting with "MSIP_Label_" are reported as sensitivity labels; every other name is
      // a custom property.
      const bool label = name.startsWith(QStringLiteral("MSIP_Label_"));
      scan.add(FindingCategory::CustomData,
               label ? bilingual(u"秘密度ラベル", u"Sensitivity label")
                     : bilingual(u"ユーザー定義のプロパティ", u"Custom property"),
               name + QStringLiteral(" = ") + xml.text(), part,
               bilingual(u"一覧に出ない情報 (案件名、組織の分類など) が含まれることがあります",
                         u"May hold what no view shows: project names, the organisation's "
                         u"labels"));
      name.clear();
    }
  }
}

void findCustomXml(OoxmlScan& scan, const QString& part) {
  XmlScanner xml(scan.read(part));
  // An empty part adds no finding.
  if (!xml.next())
    return;
  // Only the root element is reported: its namespace URI if it has one, else its local name.
  const QString root =
      xml.namespaceUri().isEmpty() ? xml.name().toString() : xml.namespaceUri().toString();
  scan.add(FindingCategory::CustomData, bilingual(u"カスタム XML", u"Custom XML data"), root, part,
           bilingual(u"文書管理システムなどのデータが見えないまま含まれています",
                     u"Data of document-management or other systems travels unseen"));
}

void findInAppProperties(OoxmlScan& scan, const QString& part) {
  XmlScanner xml(scan.read(part));
  while (xml.next()) {
    const bool hyperlinkBase = xml.is(u"HyperlinkBase");
    if (!xml.is(u"Template") && !hyperlinkBase)
      continue;
    const QString value = xml.text();
    // Template and HyperlinkBase values that are empty add no finding.
    if (!value.isEmpty())
      scan.add(FindingCategory::Path,
               hyperlinkBase ? bilingual(u"ハイパーリンクの基点", u"Hyperlink base")
                             : bilingual(u"テンプレート", u"Template"),
               value, part,
               bilingual(u"作った組織や場所の手がかりになります",
                         u"Hints at the organisation or place it came from"));
  }
}

// The printer name that begins the saved device settings.
void findPrinterSettings(OoxmlScan& scan, const QString& part) {
  const QByteArray bytes = scan.read(part);
  QString name;
  // Reads little-endian 16-bit units from the first 64 bytes, so at most 32 characters, and stops
  // at a zero unit. The bytes 'A',0,'B',0,0,0 give "AB". The i + 1 bound leaves out an odd last
  // byte.
  for (qsizetype i = 0; i + 1 < std::min<qsizetype>(bytes.size(), 64); i += 2) {
    const char16_t c = qFromLittleEndian<char16_t>(bytes.constData() + i);
    if (c == 0)
      break;
    name += QChar(c);
  }
  // A finding is added even when no name was read.
  scan.add(FindingCategory::Printer, bilingual(u"プリンターの設定", u"Printer settings"), name,
           part,
           bilingual(u"使ったプリンターの名前と設定が分かります",
                     u"Names the printer it was set up for and its settings"));
}
