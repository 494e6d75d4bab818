#include "InspectionPackages.h"

#include "CompoundFileWriter.h"
#include "LittleEndianBytes.h"

#include "ZipWriter.h"

#include <QString>

#include <initializer_list>

namespace InspectionPackages {

namespace {

const QByteArray Header = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const QByteArray W = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                     "xmlns:w15=\"http://schemas.microsoft.com/office/word/2012/wordml\" "
                     "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                     "relationships\"";
const QByteArray X = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                     "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                     "relationships\" "
                     "xmlns:x15ac=\"http://schemas.microsoft.com/office/spreadsheetml/2010/11/ac\"";
const QByteArray P = "xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\" "
                     "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
                     "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                     "relationships\"";

struct Rel {
  const char* type; // the last segment of an officeDocument relationship type
  const char* target;
  bool external = false;
};

QByteArray rels(std::initializer_list<Rel> list) {
  QByteArray xml = Header + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/"
                            "2006/relationships\">";
  int id = 0;
  for (const Rel& rel : list)
    xml += "<Relationship Id=\"rId" + QByteArray::number(++id) +
           "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/" +
           rel.type + "\" Target=\"" + rel.target + '"' +
           (rel.external ? " TargetMode=\"External\"" : "") + "/>";
  return xml + "</Relationships>";
}

QByteArray part(const QByteArray& xml) {
  return Header + xml;
}

QByteArray printerSettings(const QString& printer) {
  QByteArray devmode(220, '\0');
  const QByteArray name(reinterpret_cast<const char*>(printer.utf16()), printer.size() * 2);
  devmode.replace(0, name.size(), name);
  return devmode;
}

// A file wrapped by the packager, as Office embeds a file it cannot show.
QByteArray packagedFile() {
  const QByteArray temporary = "C:\\Users\\taro\\AppData\\Local\\Temp\\salaries.pdf";
  QByteArray native = le16(2) + "salaries.pdf" + '\0' + "C:\\Users\\taro\\Desktop\\salaries.pdf" +
                      '\0' + le16(0) + le16(3) + le32(uint32_t(temporary.size() + 1)) + temporary +
                      '\0' + le32(4) + "%PDF";
  native.prepend(le32(uint32_t(native.size())));
  return CompoundFileWriter().addStream(QStringLiteral("\001Ole10Native"), native).build();
}

} // namespace

QByteArray document(const QByteArray& embedded, bool damagedComments) {
  ZipWriter zip;
  zip.add(QStringLiteral("_rels/.rels"), rels({{"officeDocument", "word/document.xml"},
                                               {"metadata/thumbnail", "docProps/thumbnail.jpeg"},
                                               {"custom-properties", "docProps/custom.xml"},
                                               {"extended-properties", "docProps/app.xml"}}));
  zip.add(QStringLiteral("word/document.xml"),
          part("<w:document " + W +
               "><w:body><w:p><w:r><w:rPr><w:vanish/></w:rPr><w:t>Salary 9000</w:t></w:r>"
               "<w:r><w:rPr><w:vanish w:val=\"0\"/></w:rPr><w:t>shown</w:t></w:r>"
               "<w:ins w:author=\"Alice\"><w:r><w:t>new</w:t></w:r></w:ins>"
               "<w:del w:author=\"Alice\"><w:r><w:delText>old</w:delText></w:r></w:del>"
               "<w:del w:author=\"Alice\"><w:r><w:delText>older</w:delText></w:r></w:del>"
               "<w:moveFrom w:author=\"Bob\"/><w:r><w:rPr><w:rPrChange w:author=\"Bob\"/>"
               "</w:rPr></w:r></w:p></w:body></w:document>"));
  zip.add(QStringLiteral("word/_rels/document.xml.rels"),
          rels({{"comments", "comments.xml"},
                {"people", "people.xml"},
                {"settings", "settings.xml"},
                {"vbaProject", "vbaProject.bin"},
                {"package", "embeddings/Book.xlsx"},
                {"customXml", "../customXml/item1.xml"},
                {"oleObject", "embeddings/oleObject1.bin"},
                {"hyperlink", "https://example.com/visible", true},
                {"oleObject", "file:///C:/Users/taro/linked.xlsx", true}}));
  zip.add(QStringLiteral("word/comments.xml"),
          part((damagedComments ? "<!DOCTYPE c><w:comments " : "<w:comments ") + W +
               "><w:comment w:id=\"0\" w:author=\"Alice\" w:initials=\"A\"/>"
               "<w:comment w:id=\"1\" w:author=\"Alice\"/><w:comment w:id=\"2\" "
               "w:author=\"Bob\"/></w:comments>"));
  zip.add(QStringLiteral("word/people.xml"),
          part("<w15:people " + W +
               "><w15:person w15:author=\"Alice\"><w15:presenceInfo w15:providerId=\"AD\" "
               "w15:userId=\"S::alice@corp.example::1\"/></w15:person></w15:people>"));
  zip.add(QStringLiteral("word/settings.xml"),
          part("<w:settings " + W +
               " xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\">"
               "<w:attachedTemplate r:id=\"rId1\"/><w:rsids><w:rsidRoot w:val=\"00A1B2C3\"/>"
               "<w:rsid w:val=\"00A1B2C3\"/><w:rsid w:val=\"00D4E5F6\"/><w:rsid "
               "w:val=\"0011AA22\"/></w:rsids><w14:docId w14:val=\"1A2B3C4D\"/></w:settings>"));
  zip.add(QStringLiteral("word/_rels/settings.xml.rels"),
          rels({{"attachedTemplate", "file:///\\\\server\\share\\Templates\\Secret.dotm", true}}));
  zip.add(QStringLiteral("word/vbaProject.bin"), QByteArray(64, 'v'));
  zip.add(QStringLiteral("word/embeddings/oleObject1.bin"), packagedFile());
  zip.add(QStringLiteral("word/embeddings/Book.xlsx"), embedded);
  zip.add(QStringLiteral("customXml/item1.xml"), part("<records xmlns=\"urn:corp:records\"/>"));
  zip.add(QStringLiteral("docProps/thumbnail.jpeg"), QByteArray("\xFF\xD8\xFF\xD9", 4));
  zip.add(QStringLiteral("docProps/custom.xml"),
          part("<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/"
               "custom-properties\" xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/"
               "2006/docPropsVTypes\"><property fmtid=\"{D5CDD505-2E9C-101B-9397-08002B2CF9AE}\" "
               "pid=\"2\" name=\"MSIP_Label_5a1b_Enabled\"><vt:lpwstr>true</vt:lpwstr></property>"
               "<property fmtid=\"{D5CDD505-2E9C-101B-9397-08002B2CF9AE}\" pid=\"3\" "
               "name=\"Client\"><vt:lpwstr>ACME</vt:lpwstr></property></Properties>"));
  zip.add(QStringLiteral("docProps/app.xml"),
          part("<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/"
               "extended-properties\"><HyperlinkBase>\\\\fileserver\\finance\\</HyperlinkBase>"
               "</Properties>"));
  // Written by a tool, referred to by nothing: the comments of no relationship.
  zip.add(QStringLiteral("word/leftover.xml"),
          part("<w:comments " + W + "><w:comment w:author=\"Mallory\"/></w:comments>"));
  return zip.build();
}

QByteArray workbook() {
  ZipWriter zip;
  zip.add(QStringLiteral("_rels/.rels"), rels({{"officeDocument", "xl/workbook.xml"}}));
  zip.add(QStringLiteral("xl/workbook.xml"),
          part("<workbook " + X +
               "><x15ac:absPath url=\"C:\\Users\\taro\\Documents\\\"/><sheets>"
               "<sheet name=\"Open\" sheetId=\"1\" r:id=\"rId1\"/>"
               "<sheet name=\"Plan\" sheetId=\"2\" state=\"hidden\" r:id=\"rId2\"/>"
               "<sheet name=\"Pay\" sheetId=\"3\" state=\"veryHidden\" r:id=\"rId3\"/></sheets>"
               "<definedNames><definedName name=\"Secret\" hidden=\"1\">Pay!A1</definedName>"
               "<definedName name=\"Shown\">Open!A1</definedName></definedNames></workbook>"));
  zip.add(QStringLiteral("xl/_rels/workbook.xml.rels"),
          rels({{"worksheet", "worksheets/sheet1.xml"},
                {"worksheet", "worksheets/sheet2.xml"},
                {"worksheet", "worksheets/sheet3.xml"},
                {"connections", "connections.xml"},
                {"pivotCacheDefinition", "pivotCache/pivotCacheDefinition1.xml"},
                {"externalLink", "externalLinks/externalLink1.xml"},
                {"revisionHeaders", "revisions/revisionHeaders.xml"},
                {"usernames", "revisions/userNames.xml"},
                {"person", "persons/person.xml"}}));
  zip.add(QStringLiteral("xl/worksheets/sheet1.xml"),
          part("<worksheet " + X +
               "><cols><col min=\"2\" max=\"4\" hidden=\"1\"/><col min=\"5\" max=\"5\"/></cols>"
               "<sheetData><row r=\"1\"/><row r=\"2\" hidden=\"1\"/><row r=\"3\" hidden=\"0\"/>"
               "</sheetData></worksheet>"));
  zip.add(QStringLiteral("xl/worksheets/_rels/sheet1.xml.rels"),
          rels({{"threadedComment", "../threadedComments/threadedComment1.xml"},
                {"printerSettings", "../printerSettings/printerSettings1.bin"}}));
  zip.add(QStringLiteral("xl/worksheets/sheet2.xml"), part("<worksheet " + X + "/>"));
  zip.add(QStringLiteral("xl/worksheets/sheet3.xml"), part("<worksheet " + X + "/>"));
  zip.add(QStringLiteral("xl/threadedComments/threadedComment1.xml"),
          part("<ThreadedComments xmlns=\"http://schemas.microsoft.com/office/spreadsheetml/"
               "2018/threadedcomments\"><threadedComment ref=\"A1\" personId=\"{P1}\" "
               "id=\"{C1}\"><text>Raise?</text></threadedComment><threadedComment ref=\"A1\" "
               "personId=\"{P1}\" id=\"{C2}\"><text>No</text></threadedComment>"
               "</ThreadedComments>"));
  zip.add(QStringLiteral("xl/persons/person.xml"),
          part("<personList xmlns=\"http://schemas.microsoft.com/office/spreadsheetml/2018/"
               "threadedcomments\"><person displayName=\"Carol\" id=\"{P1}\" "
               "userId=\"carol@corp.example\" providerId=\"AD\"/></personList>"));
  zip.add(QStringLiteral("xl/printerSettings/printerSettings1.bin"),
          printerSettings(QStringLiteral("FIN-Floor3-Color")));
  zip.add(QStringLiteral("xl/connections.xml"),
          part("<connections " + X +
               "><connection id=\"1\" name=\"Payroll\" type=\"1\"><dbPr "
               "connection=\"Server=db01.corp;User ID=sa\" command=\"payroll\"/></connection>"
               "</connections>"));
  zip.add(QStringLiteral("xl/pivotCache/pivotCacheDefinition1.xml"),
          part("<pivotCacheDefinition " + X +
               " recordCount=\"42\"><cacheSource type=\"worksheet\"><worksheetSource "
               "ref=\"A1:C43\" sheet=\"Pay\"/></cacheSource></pivotCacheDefinition>"));
  zip.add(QStringLiteral("xl/externalLinks/externalLink1.xml"),
          part("<externalLink " + X + "><externalBook r:id=\"rId1\"/></externalLink>"));
  zip.add(QStringLiteral("xl/externalLinks/_rels/externalLink1.xml.rels"),
          rels({{"externalLinkPath", "file:///\\\\fs01\\finance\\budget.xlsx", true}}));
  zip.add(QStringLiteral("xl/revisions/revisionHeaders.xml"),
          part("<headers " + X +
               "><header guid=\"{1}\" dateTime=\"2024-03-01T10:00:00\" userName=\"Dave\"/>"
               "<header guid=\"{2}\" dateTime=\"2024-03-02T10:00:00\" userName=\"Dave\"/>"
               "</headers>"));
  zip.add(QStringLiteral("xl/revisions/userNames.xml"),
          part("<users " + X + "><userInfo guid=\"{U}\" name=\"Dave\" id=\"1\"/></users>"));
  return zip.build();
}

QByteArray presentation() {
  ZipWriter zip;
  zip.add(QStringLiteral("_rels/.rels"), rels({{"officeDocument", "ppt/presentation.xml"}}));
  zip.add(QStringLiteral("ppt/presentation.xml"),
          part("<p:presentation " + P + "><p:sldSz cx=\"1000\" cy=\"800\"/></p:presentation>"));
  zip.add(QStringLiteral("ppt/_rels/presentation.xml.rels"),
          rels({{"slide", "slides/slide1.xml"}}));
  zip.add(QStringLiteral("ppt/slides/slide1.xml"),
          part("<p:sld " + P +
               " show=\"0\"><p:cSld><p:spTree><p:nvGrpSpPr><p:cNvPr id=\"1\" name=\"\"/>"
               "</p:nvGrpSpPr><p:grpSpPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"0\" cy=\"0\"/>"
               "</a:xfrm></p:grpSpPr>"
               "<p:sp><p:nvSpPr><p:cNvPr id=\"2\" name=\"Title\"/></p:nvSpPr><p:spPr><a:xfrm>"
               "<a:off x=\"10\" y=\"10\"/><a:ext cx=\"500\" cy=\"100\"/></a:xfrm></p:spPr></p:sp>"
               "<p:sp><p:nvSpPr><p:cNvPr id=\"3\" name=\"Draft stamp\" hidden=\"1\"/></p:nvSpPr>"
               "</p:sp><p:sp><p:nvSpPr><p:cNvPr id=\"4\" name=\"Parked price\"/></p:nvSpPr>"
               "<p:spPr><a:xfrm><a:off x=\"1200\" y=\"10\"/><a:ext cx=\"100\" cy=\"100\"/>"
               "</a:xfrm></p:spPr></p:sp></p:spTree></p:cSld></p:sld>"));
  zip.add(QStringLiteral("ppt/slides/_rels/slide1.xml.rels"),
          rels({{"notesSlide", "../notesSlides/notesSlide1.xml"},
                {"comments", "../comments/modernComment1.xml"},
                {"authors", "../authors.xml"},
                {"control", "../activeX/activeX1.xml"}}));
  zip.add(QStringLiteral("ppt/notesSlides/notesSlide1.xml"),
          part("<p:notes " + P +
               "><p:cSld><p:spTree><p:sp><p:nvSpPr><p:nvPr><p:ph type=\"sldImg\"/></p:nvPr>"
               "</p:nvSpPr></p:sp><p:sp><p:nvSpPr><p:nvPr><p:ph type=\"body\"/></p:nvPr>"
               "</p:nvSpPr><p:txBody><a:p><a:r><a:t>Do not mention the merger</a:t></a:r></a:p>"
               "</p:txBody></p:sp><p:sp><p:nvSpPr><p:nvPr><p:ph type=\"sldNum\"/></p:nvPr>"
               "</p:nvSpPr><p:txBody><a:p><a:r><a:t>1</a:t></a:r></a:p></p:txBody></p:sp>"
               "</p:spTree></p:cSld></p:notes>"));
  zip.add(QStringLiteral("ppt/notesSlides/_rels/notesSlide1.xml.rels"),
          rels({{"slide", "../slides/slide1.xml"}}));
  zip.add(QStringLiteral("ppt/authors.xml"),
          part("<p188:authorLst xmlns:p188=\"http://schemas.microsoft.com/office/powerpoint/"
               "2018/8/main\"><p188:author id=\"{A9}\" name=\"Erin\" initials=\"E\" "
               "userId=\"erin@corp.example\" providerId=\"AD\"/></p188:authorLst>"));
  zip.add(QStringLiteral("ppt/comments/modernComment1.xml"),
          part("<p188:cmLst xmlns:p188=\"http://schemas.microsoft.com/office/powerpoint/2018/8/"
               "main\"><p188:cm id=\"{C}\" authorId=\"{A9}\"/></p188:cmLst>"));
  zip.add(QStringLiteral("ppt/activeX/activeX1.xml"), part("<ax:ocx xmlns:ax=\"urn:ax\"/>"));
  return zip.build();
}

QByteArray bare() {
  ZipWriter zip;
  zip.add(QStringLiteral("_rels/.rels"), rels({{"officeDocument", "word/document.xml"}}));
  zip.add(QStringLiteral("word/document.xml"),
          part("<w:document " + W +
               "><w:body><w:p><w:r><w:t>Hello</w:t></w:r></w:p></w:body>"
               "</w:document>"));
  return zip.build();
}

} // namespace InspectionPackages
