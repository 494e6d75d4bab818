#include "OdfNames.h"
#include "OdfPartCleaners.h"
#include "OdfXmlRewriter.h"

#include <QRegularExpression>

namespace {

// Items that name the printer and its driver's setup, a data source on the
// author's machine, or the editing sessions.
constexpr QStringView NamedItems[] = {
    u"PrinterName",
    u"PrinterSetup",
    u"PrinterPaperFromSetup",
    u"PrintFaxName",
    u"CurrentDatabaseDataSource",
    u"CurrentDatabaseCommand",
    u"CurrentDatabaseCommandType",
    u"Rsid",
    u"RsidRoot",
};

bool namedItem(QStringView name) {
  for (QStringView item : NamedItems)
    if (name == item)
      return true;
  return false;
}

// A string item that holds a file URL or a local, Windows or network path.
bool pathValue(const QString& value) {
  static const QRegularExpression path(QStringLiteral(R"(^(file:|/|\\\\|[A-Za-z]:[\\/]))"),
                                       QRegularExpression::CaseInsensitiveOption);
  return path.match(value).hasMatch();
}

class SettingsRules : public XmlRules {
public:
  explicit SettingsRules(const QByteArray& xml)
      : pathItems_(findPathItems(xml)) {}

  XmlEdit start(XmlElement& element) override {
    if (element.namespaceUri != OdfNames::config || element.name != u"config-item")
      return XmlEdit::Keep;
    const QStringView name = attributeValue(element.attributes, OdfNames::config, u"name");
    return namedItem(name) || pathItems_.contains(element.ordinal) ? XmlEdit::Drop : XmlEdit::Keep;
  }

private:
  static QSet<qint64> findPathItems(const QByteArray& xml) {
    QSet<qint64> found;
    QXmlStreamReader reader(xml);
    qint64 ordinal = -1;
    while (reader.readNext() != QXmlStreamReader::Invalid && !reader.atEnd()) {
      if (reader.tokenType() != QXmlStreamReader::StartElement)
        continue;
      ++ordinal;
      if (reader.name() != u"config-item" ||
          attributeValue(reader.attributes(), OdfNames::config, u"type") != u"string")
        continue;
      const qint64 item = ordinal;
      if (pathValue(reader.readElementText(QXmlStreamReader::SkipChildElements)))
        found.insert(item);
    }
    return found;
  }

  QSet<qint64> pathItems_;
};

} // namespace

QByteArray cleanOdfSettings(const QByteArray& xml) {
  SettingsRules rules(xml);
  return rewriteXml(xml, rules);
}
