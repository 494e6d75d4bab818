#include "OoxmlProperties.h"

#include "AppPropertiesXml.h"
#include "ContentTypes.h"
#include "CorePropertiesXml.h"
#include "PackageRelationships.h"
#include "ZipArchive.h"

namespace {

// Transitional and strict relationship types; the core properties also
// under the name early writers used.
constexpr QStringView OfficeDocumentTypes[] = {
    u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument",
    u"http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument",
};
constexpr QStringView CorePropertiesTypes[] = {
    u"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties",
    u"http://schemas.openxmlformats.org/officedocument/2006/relationships/metadata/core-properties",
};
constexpr QStringView AppPropertiesTypes[] = {
    u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties",
    u"http://purl.oclc.org/ooxml/officeDocument/relationships/extendedProperties",
};

void readPart(const ZipArchive& zip, const QString& partName,
              void (*read)(const QByteArray&, OfficeProperties&), OfficeProperties& properties) {
  if (partName.isEmpty())
    return;
  if (const auto xml = zip.read(partName))
    read(*xml, properties);
}

} // namespace

std::optional<OfficeProperties> readOoxmlProperties(const ZipArchive& zip, OfficeApp app) {
  const auto rels = zip.read(QStringLiteral("_rels/.rels"));
  if (!rels)
    return std::nullopt;
  const PackageRelationships relationships(*rels);
  const QString mainPart = relationships.target(OfficeDocumentTypes);
  if (mainPart.isEmpty() || !zip.contains(mainPart))
    return std::nullopt;
  const auto types = zip.read(QStringLiteral("[Content_Types].xml"));
  if (!types || !isMainContentType(app, packageContentType(*types, mainPart)))
    return std::nullopt;

  OfficeProperties properties;
  readPart(zip, relationships.target(CorePropertiesTypes), readCoreProperties, properties);
  readPart(zip, relationships.target(AppPropertiesTypes), readAppProperties, properties);
  return properties;
}
