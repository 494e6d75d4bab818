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
  SettingsRules(const QByteArray& xml, const QSet<QString>& droppedSheets)
      : droppedSheets_(droppedSheets)
      , droppedItems_(findDroppedItems(xml, droppedSheets)) {}

  XmlEdit start(XmlElement& element) override {
    if (element.namespaceUri != OdfNames::config)
      return XmlEdit::Keep;
    const QString name = attributeValue(element.attributes, OdfNames::config, u"name").toString();
    if (element.name == u"config-item-map-named")
      maps_.append(name);
    else if (element.name == u"config-item-map-entry" && !maps_.isEmpty() &&
             droppedSheets_.contains(name))
      return XmlEdit::Drop;
    else if (element.name == u"config-item" &&
             (namedItem(name) || droppedItems_.contains(element.ordinal)))
      return XmlEdit::Drop;
    return XmlEdit::Keep;
  }

  void end(QStringView name) override {
    if (name == u"config-item-map-named")
      maps_.removeLast();
  }

private:
  // String items that hold a path, or name a sheet that went.
  static QSet<qint64> findDroppedItems(const QByteArray& xml, const QSet<QString>& droppedSheets) {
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
      const bool activeTable =
          attributeValue(reader.attributes(), OdfNames::config, u"name") == u"ActiveTable";
      const QString value = reader.readElementText(QXmlStreamReader::SkipChildElements);
      if (pathValue(value) || (activeTable && droppedSheets.contains(value)))
        found.insert(item);
    }
    return found;
  }

  const QSet<QString>& droppedSheets_;
  QSet<qint64> droppedItems_;
  // Names of the open named maps: their entries are keyed by sheet name (the
  // sheets' views, their names in macros).
  QStringList maps_;
};

} // namespace

QByteArray cleanOdfSettings(const QByteArray& xml, const QSet<QString>& droppedSheets) {
  SettingsRules rules(xml, droppedSheets);
  return rewriteXml(xml, rules);
}
