#include "PackageRelationships.h"

#include "FormatError.h"
#include "PartName.h"
#include "PartXmlReader.h"

using namespace Qt::StringLiterals;

PackageRelationships::PackageRelationships(const QByteArray& xml) {
  PartXmlReader reader(xml);
  if (!reader.nextChild() || reader.name() != u"Relationships")
    throw FormatError("not a relationships part");
  while (reader.nextChild()) {
    if (reader.name() == u"Relationship" &&
        reader.attribute("TargetMode"_L1).compare(u"External", Qt::CaseInsensitive) != 0) {
      const QString partName = packagePartName(reader.attribute("Target"_L1));
      if (!partName.isEmpty())
        relationships_.append({reader.attribute("Type"_L1).toString(), partName});
    }
    reader.skip();
  }
  reader.finish();
}

QString PackageRelationships::target(std::span<const QStringView> types) const {
  for (const Relationship& relationship : relationships_)
    for (QStringView type : types)
      if (relationship.type == type)
        return relationship.partName;
  return QString();
}
