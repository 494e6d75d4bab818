#include "AppPropertiesXml.h"

#include "FormatError.h"
#include "OfficeProperties.h"
#include "PartXmlReader.h"

namespace {

constexpr QStringView Namespaces[] = {
    u"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties",
    u"http://purl.oclc.org/ooxml/officeDocument/extendedProperties",
};

struct TextField {
  QStringView name;
  QString OfficeProperties::*field;
};

constexpr TextField TextFields[] = {
    {u"Application", &OfficeProperties::applicationName},
    {u"Company", &OfficeProperties::company},
    {u"Manager", &OfficeProperties::manager},
};

bool inNamespace(QStringView ns) {
  for (QStringView known : Namespaces)
    if (ns == known)
      return true;
  return false;
}

} // namespace

void readAppProperties(const QByteArray& xml, OfficeProperties& properties) {
  PartXmlReader reader(xml);
  if (!reader.nextChild() || reader.name() != u"Properties" || !inNamespace(reader.namespaceUri()))
    throw FormatError("not an extended properties part");
  while (reader.nextChild()) {
    bool known = false;
    for (const TextField& f : TextFields)
      if (reader.name() == f.name && inNamespace(reader.namespaceUri())) {
        properties.*f.field = reader.text();
        known = true;
        break;
      }
    if (!known)
      reader.skip();
  }
  reader.finish();
}
