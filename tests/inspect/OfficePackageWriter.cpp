#include "OfficePackageWriter.h"

QByteArray OfficePackageWriter::coreXml(const QString& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<cp:coreProperties "
         "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
         "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
         "xmlns:dcterms=\"http://purl.org/dc/terms/\" "
         "xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">" +
         body.toUtf8() + "</cp:coreProperties>";
}

QByteArray OfficePackageWriter::appXml(const QString& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<Properties "
         "xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" "
         "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">" +
         body.toUtf8() + "</Properties>";
}

QByteArray OfficePackageWriter::relsXml() const {
  QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                   "<Relationships "
                   "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  const auto relationship = [&](const char* id, const char* type, const QString& target) {
    if (!target.isEmpty())
      xml += QByteArray("<Relationship Id=\"") + id + "\" Type=\"" + type + "\" Target=\"" +
             target.toUtf8() + "\"/>";
  };
  relationship("rId3",
               "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
               "extended-properties",
               appTarget);
  relationship("rId2",
               "http://schemas.openxmlformats.org/package/2006/relationships/metadata/"
               "core-properties",
               coreTarget);
  relationship("rId1",
               "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
               "officeDocument",
               mainPart);
  return xml + "</Relationships>";
}

QByteArray OfficePackageWriter::contentTypesXml() const {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" "
         "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Override PartName=\"/" +
         mainPart.toUtf8() + "\" ContentType=\"" + mainType.toUtf8() +
         "\"/>"
         "<Override PartName=\"/docProps/core.xml\" "
         "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
         "</Types>";
}

ZipWriter OfficePackageWriter::writer() const {
  ZipWriter zip;
  zip.add(QStringLiteral("[Content_Types].xml"), contentTypesXml());
  zip.add(QStringLiteral("_rels/.rels"), relsXml());
  if (withMainPart)
    zip.add(mainPart, "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/"
                      "2006/main\"><w:body/></w:document>");
  if (!coreEntry.isEmpty())
    zip.add(coreEntry, core);
  if (!appEntry.isEmpty())
    zip.add(appEntry, app);
  return zip;
}
