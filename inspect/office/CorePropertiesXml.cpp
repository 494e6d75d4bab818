#include "CorePropertiesXml.h"

#include "FormatError.h"
#include "OfficeProperties.h"
#include "PartXmlReader.h"

namespace {

constexpr QStringView CoreNs =
    u"http://schemas.openxmlformats.org/package/2006/metadata/core-properties";
constexpr QStringView DcNs = u"http://purl.org/dc/elements/1.1/";
constexpr QStringView DcTermsNs = u"http://purl.org/dc/terms/";

struct TextField {
  QStringView ns;
  QStringView name;
  QString OfficeProperties::*field;
};

constexpr TextField TextFields[] = {
    {DcNs, u"title", &OfficeProperties::title},
    {DcNs, u"subject", &OfficeProperties::subject},
    {DcNs, u"description", &OfficeProperties::comments},
    {DcNs, u"creator", &OfficeProperties::author},
    {CoreNs, u"lastModifiedBy", &OfficeProperties::lastAuthor},
    {CoreNs, u"revision", &OfficeProperties::revisionNumber},
    {CoreNs, u"keywords", &OfficeProperties::keywords},
    {CoreNs, u"category", &OfficeProperties::category},
};

struct DateField {
  QStringView name;
  QDateTime OfficeProperties::*field;
};

constexpr DateField DateFields[] = {
    {u"created", &OfficeProperties::creationDate},
    {u"modified", &OfficeProperties::lastSaveTime},
};

bool readField(PartXmlReader& reader, OfficeProperties& properties) {
  for (const TextField& f : TextFields)
    if (reader.name() == f.name && reader.namespaceUri() == f.ns) {
      properties.*f.field = reader.text();
      return true;
    }
  if (reader.namespaceUri() == DcTermsNs)
    for (const DateField& f : DateFields)
      if (reader.name() == f.name) {
        properties.*f.field = parseW3cDateTime(reader.text());
        return true;
      }
  return false;
}

} // namespace

void readCoreProperties(const QByteArray& xml, OfficeProperties& properties) {
  PartXmlReader reader(xml);
  if (!reader.nextChild() || reader.name() != u"coreProperties" || reader.namespaceUri() != CoreNs)
    throw FormatError("not a core properties part");
  while (reader.nextChild())
    if (!readField(reader, properties))
      reader.skip();
  reader.finish();
}

QDateTime parseW3cDateTime(QStringView text) {
  QString value = text.trimmed().toString();
  // Qt reads only whole dates: a year, or a year and month, starts the period.
  if (value.size() == 4)
    value += u"-01-01";
  else if (value.size() == 7)
    value += u"-01";
  QDateTime dateTime = QDateTime::fromString(value, Qt::ISODateWithMs);
  if (dateTime.isValid() && dateTime.timeSpec() == Qt::LocalTime)
    dateTime.setTimeSpec(Qt::UTC);
  return dateTime;
}
