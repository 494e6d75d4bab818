// The clean copy of OpenDocument packages written by LibreOffice: what goes,
// what stays, and that the copy is a package the office takes.
#include "WriteCleanOpenDocument.h"
#include "CleanTestSupport.h"
#include "ZipWriter.h"
#include "findings/InspectFile.h"
#include "findings/XmlScanner.h"
#include "office/ZipArchive.h"

#include <QSet>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

using C = FindingCategory;

// Each letter switches on one removal: H hidden, N notes, A attachments, M macros, L links. Order
// and repeats make no difference and other letters are ignored. For example, "HN" sets
// removeHidden and removeNotes and sets the other three to false.
CleanOptions optionsOf(const std::string& flags) {
  CleanOptions options;
  options.removeHidden = flags.find('H') != std::string::npos;
  options.removeNotes = flags.find('N') != std::string::npos;
  options.removeAttachments = flags.find('A') != std::string::npos;
  options.removeMacros = flags.find('M') != std::string::npos;
  options.removeLinks = flags.find('L') != std::string::npos;
  return options;
}

// What may stay in a copy made with these options.
bool mayStay(C category, const CleanOptions& options) {
  // Form findings may always stay. Every category not named here falls to default, so it must be
  // gone from any copy whatever the options.
  switch (category) {
  case C::Hidden:
    return !options.removeHidden;
  case C::Notes:
    return !options.removeNotes;
  case C::Embedded:
    return !options.removeAttachments;
  case C::Macro:
    return !options.removeMacros;
  case C::ExternalLink:
    return !options.removeLinks;
  case C::Form:
    return true;
  default:
    return false;
  }
}

// The part of the package that holds this text, if any.
std::string partWith(const QString& path, const std::string& text) {
  // Returns the name of the first entry, in zip.names() order, whose bytes contain the text, or ""
  // when none does. An entry that cannot be read counts as empty. Entry names are only found where
  // another part's content mentions them, for example the manifest's full-path attributes.
  const ZipArchive zip(path);
  for (const QString& name : zip.names())
    if (zip.read(name).value_or(QByteArray()).contains(QByteArray::fromStdString(text)))
      return name.toStdString();
  return {};
}

// Nothing the manifest lists is missing, nothing in the package unlisted.
void expectManifestMatches(const QString& path) {
  const ZipArchive zip(path);
  QSet<QString> listed;
  // A missing manifest reads as empty, so nothing is listed and every entry that is not the
  // package's own fails the second loop.
  XmlScanner xml(zip.read(QStringLiteral("META-INF/manifest.xml")).value_or(QByteArray()));
  while (xml.next())
    if (xml.is(u"file-entry"))
      listed.insert(xml.attribute(u"full-path"));
  // Listed folder paths such as "/" or "Object 1/" need no entry of their own.
  for (const QString& entry : listed) {
    EXPECT_TRUE(entry.endsWith(u'/') || zip.contains(entry))
        << "listed but missing: " << entry.toStdString();
  }
  for (const QString& name : zip.names()) {
    // Folder entries, mimetype and the manifest itself are allowed to be absent from the manifest.
    const bool own = name.endsWith(u'/') || name == u"mimetype" || name == u"META-INF/manifest.xml";
    EXPECT_TRUE(own || listed.contains(name)) << "not listed: " << name.toStdString();
  }
}

// One parameter of the copy test. options holds flag letters for optionsOf. Every string in gone
// must be absent from all parts of the copy, and every string in kept must appear in at least one
// part.
struct CopyRow {
  const char* name;
  const char* fixture; // below tests/data
  std::string options;
  std::vector<std::string> gone;
  std::vector<std::string> kept;
};

// gtest uses this to print a parameter by its name in failure messages instead of dumping the
// struct's bytes.
void PrintTo(const CopyRow& row, std::ostream* out) {
  *out << row.name;
}

// These names are appended to gone in every row, so they must leave the copy even when options is
// "" and nothing optional is removed.
const std::vector<std::string> People{"山田", "Saver B", "Commenter C", "Check this", "Kestrel"};

// a is taken by value, so the result is a copy of a followed by all of b; both inputs stay
// unchanged.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class OdfCleanCopy : public testing::TestWithParam<CopyRow> {
protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  // Creates the target as an empty file before the writer runs, so the writer is given a path that
  // already exists. A failed write is reported, but the path is still returned, so the later
  // checks run on whatever was written.
  QString copyOf(const QString& source, const QString& name, const CleanOptions& options) {
    const QString target = dir_.filePath(name);
    QFile file(target);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const WriterOutcome outcome = writeCleanOpenDocument(source, target, options);
    EXPECT_TRUE(outcome.ok()) << outcome.error.en.toStdString();
    return target;
  }

  QTemporaryDir dir_;
};

TEST_P(OdfCleanCopy, RemovesWhatGoesKeepsTheContent) {
  const CopyRow& row = GetParam();
  const QString source = QStringLiteral(TESSALY_TEST_DATA "/") + QString::fromUtf8(row.fixture);
  // The extension includes the dot, for example ".odt", so the copy keeps the suffix its
  // inspection is chosen by.
  const QString extension = source.mid(source.lastIndexOf(u'.'));
  const CleanOptions options = optionsOf(row.options);
  // Built from the source before the copy is written, and checked right after the copy exists.
  const Untouched original(source);

  const QString copy = copyOf(source, QStringLiteral("copy") + extension, options);
  original.check();
  // Every finding left in the copy must belong to a category that these options allow to stay.
  const Inspection inspection = inspectFile(copy);
  for (const Finding& finding : inspection.findings)
    EXPECT_TRUE(mayStay(finding.category, options)) << "still there: " << findingList({finding});

  for (const std::string& gone : row.gone)
    EXPECT_EQ(partWith(copy, gone), "") << "still there: " << gone;
  for (const std::string& kept : row.kept)
    EXPECT_NE(partWith(copy, kept), "") << "lost: " << kept;
  expectManifestMatches(copy);

  // Cleaning the clean copy again with the same options must give exactly the same findings, so a
  // second pass finds nothing new to change.
  const QString again = copyOf(copy, QStringLiteral("again") + extension, options);
  EXPECT_EQ(findingList(inspectFile(again).findings), findingList(inspection.findings));
}

// The last argument names each instance after row.name. Those names must therefore be unique and
// usable as gtest names, which is why they hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, OdfCleanCopy,
    testing::Values(
        CopyRow{"ReviewedText",
                "clean/reviewed.odt",
                "",
                People + std::vector<std::string>{"Reviewer R", "Old price 100", "Orvo Laser",
                                                  "T3J2byBMYXNlciA1", "merger", "Taro Yamada",
                                                  "SN-0042", "Rsid", "Orvo X100", "Thumbnails"},
                {"Visible ", "added", " text", "salary 9000", "Price list", "Pictures/"}},
        CopyRow{"ReviewedTextHiddenGone",
                "clean/reviewed.odt",
                "H",
                People + std::vector<std::string>{"salary 9000", "Reviewer R"},
                {"Shown", "added"}},
        CopyRow{"SpreadsheetHiddenKept", "clean/salaries.ods", "", People, {"Salaries", "7700"}},
        CopyRow{"SpreadsheetHiddenGone",
                "clean/salaries.ods",
                "H",
                People + std::vector<std::string>{"Salaries", "9000", "7700"},
                {"Public", ">3<"}},
        CopyRow{"PresentationNotesKept",
                "clean/talk.odp",
                "",
                People,
                {"Say the price is negotiable", "Old slide", "Slide one"}},
        CopyRow{"PresentationNotesAndHiddenGone",
                "clean/talk.odp",
                "HN",
                People + std::vector<std::string>{"Say the price is negotiable", "Old slide"},
                {"Slide one"}},
        CopyRow{"InspectionText", "inspect/carrying.odt", "HNAML", People, {"Visible"}},
        CopyRow{"InspectionSpreadsheet", "inspect/carrying.ods", "HNAML", People, {"Public"}},
        CopyRow{"InspectionPresentation", "inspect/carrying.odp", "HNAML", People, {"Slide one"}}),
    [](const testing::TestParamInfo<CopyRow>& info) { return std::string(info.param.name); });

// Declares every prefix the hand-made bodies use. Each declaration but the last ends in a space,
// because odfPart puts the '>' straight after this text.
const char* const OdfNamespaces =
    R"(xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
    R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" )"
    R"(xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" )"
    R"(xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:dc="http://purl.org/dc/elements/1.1/")";

// For example, odfPart("document-meta", "<office:meta/>") gives the XML declaration, then
// <office:document-meta followed by the namespaces and '>', then <office:meta/>, then
// </office:document-meta>.
QByteArray odfPart(const char* root, const std::string& body) {
  return QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?><office:)") + root + ' ' +
         OdfNamespaces + '>' + QByteArray::fromStdString(body) + "</office:" + root + '>';
}

// A text with a chart whose own content carries a comment, and macros: what
// LibreOffice writes for them, made by hand.
QByteArray textWithObjectAndMacros() {
  // Lists every part added below, plus the root "/" and the "Object 1/" folder, so the input
  // itself passes expectManifestMatches.
  const char* manifest =
      R"(<?xml version="1.0" encoding="UTF-8"?><manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.3">)"
      R"(<manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.text"/>)"
      R"(<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>)"
      R"(<manifest:file-entry manifest:full-path="meta.xml" manifest:media-type="text/xml"/>)"
      R"(<manifest:file-entry manifest:full-path="settings.xml" manifest:media-type="text/xml"/>)"
      R"(<manifest:file-entry manifest:full-path="Object 1/content.xml" manifest:media-type="text/xml"/>)"
      R"(<manifest:file-entry manifest:full-path="Object 1/meta.xml" manifest:media-type="text/xml"/>)"
      R"(<manifest:file-entry manifest:full-path="Object 1/" manifest:media-type="application/vnd.oasis.opendocument.chart"/>)"
      R"(<manifest:file-entry manifest:full-path="ObjectReplacements/Object 1" manifest:media-type="application/x-openoffice-gdimetafile;windows_formatname=&quot;GDIMetaFile&quot;"/>)"
      R"(<manifest:file-entry manifest:full-path="Object 2" manifest:media-type="application/vnd.sun.star.oleobject"/>)"
      R"(<manifest:file-entry manifest:full-path="Basic/Standard/Module1.xml" manifest:media-type="text/xml"/>)"
      R"(<manifest:file-entry manifest:full-path="Basic/script-lc.xml" manifest:media-type="text/xml"/>)"
      R"(</manifest:manifest>)";
  // mimetype is added first and stored uncompressed, as an OpenDocument package requires.
  return ZipWriter()
      .add(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text", ZipWriter::Stored)
      .add(
          QStringLiteral("content.xml"),
          odfPart(
              "document-content",
              R"(<office:body><office:text><text:p>Chart below</text:p><text:p><draw:frame>)"
              R"(<draw:object xlink:href="./Object 1"/><draw:image xlink:href="./ObjectReplacements/Object 1"/>)"
              R"(</draw:frame><draw:frame><draw:object-ole xlink:href="./Object 2"/></draw:frame>)"
              R"(</text:p></office:text></office:body>)"))
      .add(QStringLiteral("meta.xml"), odfPart("document-meta", "<office:meta/>"))
      .add(QStringLiteral("settings.xml"), odfPart("document-settings", "<office:settings/>"))
      .add(
          QStringLiteral("Object 1/content.xml"),
          odfPart(
              "document-content",
              R"(<office:body><office:text><text:p>Q1<office:annotation><dc:creator>Analyst A</dc:creator><text:p>made up</text:p></office:annotation></text:p></office:text></office:body>)"))
      .add(QStringLiteral("Object 1/meta.xml"),
           odfPart("document-meta",
                   R"(<office:meta><dc:creator>Analyst A</dc:creator></office:meta>)"))
      .add(QStringLiteral("ObjectReplacements/Object 1"), "picture of the chart")
      .add(QStringLiteral("Object 2"), "workbook of another program")
      .add(QStringLiteral("Basic/Standard/Module1.xml"), "Sub Leak : End Sub")
      .add(QStringLiteral("Basic/script-lc.xml"), "<library/>")
      .add(QStringLiteral("META-INF/manifest.xml"), manifest)
      .build();
}

TEST(OdfCleanCopyPackage, ObjectsAndMacrosGoWholeWhenAsked) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString source = dir.filePath(QStringLiteral("in.odt"));
  QFile in(source);
  ASSERT_TRUE(in.open(QIODevice::WriteOnly));
  in.write(textWithObjectAndMacros());
  in.close();
  // With no options, only the chart author and the comment text must go, while the chart content,
  // the OLE entry and the macros stay. With "AM", the embedded objects and the Basic parts go
  // whole, along with their draw:object reference. The replacement picture and its manifest entry
  // still stay.
  const struct {
    const char* options;
    std::vector<std::string> gone;
    std::vector<std::string> kept;
  } rows[] = {
      {"",
       {"Analyst A", "made up"},
       {"Object 1/content.xml", "Q1", "another program", "Sub Leak", "draw:object"}},
      {"AM",
       {"Analyst A", "Object 1/", "Object 2", "another program", "Sub Leak", "Basic/",
        "draw:object"},
       {"Chart below", "ObjectReplacements/Object 1", "picture of the chart"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.options);
    const CleanOptions options = optionsOf(row.options);
    // The file name carries the options, so each row writes its own copy: "copy-.odt" for the
    // empty row and "copy-AM.odt" for the other.
    const QString copy =
        dir.filePath(QStringLiteral("copy-%1.odt").arg(QString::fromUtf8(row.options)));
    QFile out(copy);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.close();
    const WriterOutcome outcome = writeCleanOpenDocument(source, copy, options);
    ASSERT_TRUE(outcome.ok()) << outcome.error.en.toStdString();
    for (const Finding& finding : inspectFile(copy).findings)
      EXPECT_TRUE(mayStay(finding.category, options)) << "still there: " << findingList({finding});
    for (const std::string& gone : row.gone)
      EXPECT_EQ(partWith(copy, gone), "") << "still there: " << gone;
    for (const std::string& kept : row.kept)
      EXPECT_NE(partWith(copy, kept), "") << "lost: " << kept;
    expectManifestMatches(copy);
  }
}

TEST(OdfCleanCopyRefusal, SaysWhyWhenItCannotRewrite) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // content.xml holds bytes that are not XML, and the manifest marks that part with
  // encryption-data, so the package looks encrypted.
  const QByteArray encrypted =
      ZipWriter()
          .add(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text",
               ZipWriter::Stored)
          .add(QStringLiteral("content.xml"), QByteArray(64, '\x93'))
          .add(
              QStringLiteral("META-INF/manifest.xml"),
              R"(<?xml version="1.0" encoding="UTF-8"?><manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0">)"
              R"(<manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.text"/>)"
              R"(<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"><manifest:encryption-data manifest:checksum-type="SHA1" manifest:checksum="AAAA"/></manifest:file-entry></manifest:manifest>)")
          .build();
  const struct {
    const char* name;
    QByteArray bytes;
    const char* error;
  } rows[] = {
      {"encrypted", encrypted, "encrypted"},
      {"not a package", QByteArray(600, '\x7f'), "could not be read"},
  };
  for (const auto& row : rows) {
    // Both rows reuse the same two paths; each file is truncated before it is written again.
    const QString source = dir.filePath(QStringLiteral("in.odt"));
    const QString target = dir.filePath(QStringLiteral("out.odt"));
    QFile in(source);
    ASSERT_TRUE(in.open(QIODevice::WriteOnly | QIODevice::Truncate));
    in.write(row.bytes);
    in.close();
    QFile out(target);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.close();
    // Uses default options, because the refusal depends only on the input package.
    const WriterOutcome outcome = writeCleanOpenDocument(source, target, {});
    EXPECT_TRUE(outcome.error.en.contains(QString::fromUtf8(row.error))) << row.name;
    EXPECT_FALSE(outcome.error.ja.isEmpty()) << row.name;
  }
}

} // namespace
