/*
 * Checks readOfficeDocument, which reads a Word, Excel or PowerPoint document's properties from a
 * path or from bytes for one expected application, and gives nothing when the file must not open.
 * The tests start from documents a real office wrote. They go on to packages that
 * OfficePackageWriter builds with one change each, and then to legacy compound files that
 * CompoundFileWriter builds with property sets from PropertySetWriter. An empty optional means
 * refusal. A document that opens but lacks a property gives an empty string or an invalid date
 * instead, and the case tables keep these two outcomes apart. The last integer argument is the
 * code page for 8-bit text that declares none.
 */
#include "office/OfficeDocument.h"
#include "CompoundFileWriter.h"
#include "OfficePackageWriter.h"
#include "PropertySetWriter.h"
#include "TempDir.h"

#include <QFile>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

namespace {

using namespace Qt::StringLiterals;
// 8-bit text that declares no code page is read as Western text.
constexpr int kWestern = 1252;

// Parses an ISO 8601 time and converts it to UTC, so the expectations compare instants whatever
// offset the text carries.
QDateTime utc(const char* iso) {
  return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toUTC();
}

// Path of a fixture in the office folder of the directory the TESSALY_TEST_DATA macro names.
QString sample(const char* name) {
  return QStringLiteral(TESSALY_TEST_DATA) + u"/office/"_s + QString::fromLatin1(name);
}

// Names an application for failure messages; the trailing empty string covers only a value outside
// the three enumerators.
const char* appName(OfficeApp app) {
  switch (app) {
  case OfficeApp::Excel:
    return "Excel";
  case OfficeApp::Word:
    return "Word";
  case OfficeApp::PowerPoint:
    return "PowerPoint";
  }
  return "";
}

struct Sample {
  const char* file;
  OfficeApp app;
  // The office writes application, company and manager into packages only.
  bool package;
};

// One document of every form, written by a real office (tests/data/make-office-fixtures.sh).
constexpr Sample Samples[] = {
    {"sample.docx", OfficeApp::Word, true},       {"sample.docm", OfficeApp::Word, true},
    {"sample.doc", OfficeApp::Word, false},       {"sample.xlsx", OfficeApp::Excel, true},
    {"sample.xlsm", OfficeApp::Excel, true},      {"sample.xls", OfficeApp::Excel, false},
    {"sample.pptx", OfficeApp::PowerPoint, true}, {"sample.pptm", OfficeApp::PowerPoint, true},
};

// Each sample must give the same properties, and opening it as either of the other two
// applications must give nothing.
TEST(OfficeDocumentTest, ReadsTheDocumentsAnOfficeWroteAsTheirOwnGroupOnly) {
  for (const Sample& s : Samples) {
    // Failures inside the loop name the sample.
    SCOPED_TRACE(s.file);
    const auto properties = readOfficeDocument(sample(s.file), s.app, kWestern);
    ASSERT_TRUE(properties);
    EXPECT_EQ(properties->title, u"「秘」企画書"_s);
    EXPECT_EQ(properties->subject, u"新製品の計画"_s);
    EXPECT_EQ(properties->keywords, u"kw1"_s);
    EXPECT_EQ(properties->comments, u"Comment C"_s);
    EXPECT_EQ(properties->author, u"山田 太郎"_s);
    EXPECT_EQ(properties->lastAuthor, u"Saver B"_s);
    EXPECT_EQ(properties->revisionNumber, u"7"_s);
    // Application, company and manager are checked only where the package flag is set.
    if (s.package) {
      // The fixtures come from LibreOffice, so the name starts with its name and a slash.
      EXPECT_TRUE(properties->applicationName.startsWith(u"LibreOffice/"_s))
          << qPrintable(properties->applicationName);
      EXPECT_EQ(properties->company, u"株式会社サンプル"_s);
      EXPECT_EQ(properties->manager, u"Manager M"_s);
    }
    EXPECT_EQ(properties->creationDate, utc("2024-03-05T00:05:00Z"));
    EXPECT_EQ(properties->lastSaveTime, utc("2024-03-06T10:20:30Z"));

    // Asking for another application refuses the file even though it is a sound document.
    for (OfficeApp other : {OfficeApp::Excel, OfficeApp::Word, OfficeApp::PowerPoint})
      if (other != s.app) {
        EXPECT_FALSE(readOfficeDocument(sample(s.file), other, kWestern))
            << "as " << appName(other);
      }
  }
}

// A package that one change made odd, read as a text document: either the
// title it gives, or nothing when it must not open.
struct PackageCase {
  const char* name;
  // Called in the loop once per case, so each case builds its own bytes.
  std::function<QByteArray()> bytes;
  // nullopt means the document must not open, QString() means it opens with no title, and any
  // other value is the title it must give.
  std::optional<QString> title;
};

// Applies one change to a default writer and returns it unbuilt, so a case can add more entries
// through writer() before building.
OfficePackageWriter changed(const std::function<void(OfficePackageWriter&)>& change) {
  OfficePackageWriter writer;
  change(writer);
  return writer;
}

// Applies one change and builds the package at once.
QByteArray package(const std::function<void(OfficePackageWriter&)>& change) {
  return changed(change).build();
}

// Turns the default core part into UTF-16LE. The declaration's encoding name is swapped to match,
// FF FE goes first as the byte order mark, and each code unit is written low byte first, e.g. 「
// (U+300C) as 0C 30.
QByteArray utf16Core(const QString& title) {
  const QString xml =
      QString::fromUtf8(OfficePackageWriter::coreXml(u"<dc:title>"_s + title + u"</dc:title>"_s))
          .replace(u"UTF-8"_s, u"UTF-16"_s);
  QByteArray bytes("\xFF\xFE", 2);
  for (QChar c : xml)
    bytes.append(static_cast<char>(c.unicode() & 0xFF)).append(static_cast<char>(c.unicode() >> 8));
  return bytes;
}

// A core part whose title is an entity taken from a file outside the document; the case below
// expects refusal, not expansion.
const QByteArray ExternalEntity =
    "<?xml version=\"1.0\"?><!DOCTYPE cp:coreProperties [<!ENTITY x SYSTEM "
    "\"file:///etc/hostname\">]><cp:coreProperties "
    "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
    "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>&x;</dc:title></cp:coreProperties>";

// Three nested entities: a is 10 characters, b is ten a's (100) and c is ten b's (1000), and the
// title is &c;. The case below expects refusal.
const QByteArray InternalEntities =
    "<?xml version=\"1.0\"?><!DOCTYPE t [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
    "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
    "<cp:coreProperties "
    "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
    "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>&c;</dc:title></cp:coreProperties>";

// A compound file holding only the streams of an encrypted package, filled with filler bytes, and
// no legacy main stream.
QByteArray encryptedPackage() {
  // What an office writes for a password-protected OOXML document: the
  // encrypted package inside a compound file.
  return CompoundFileWriter()
      .addStream(u"EncryptionInfo"_s, QByteArray(248, '\x04'))
      .addStream(u"EncryptedPackage"_s, QByteArray(5000, '\x5A'))
      .addStorage(u"\006DataSpaces"_s)
      .build();
}

// Each case is written to case.docx and read as Word, both from the path and from the bytes; both
// reads must agree on opening or refusing.
TEST(OfficeDocumentTest, OpensSoundPackagesAndRefusesDamagedOrHostileOnes) {
  const QString title = u"Title T"_s;
  const PackageCase cases[] = {
      {"complete package", [] { return OfficePackageWriter().build(); }, title},
      {"property parts named elsewhere by the relationships",
       [] {
         // The core part's target is absolute and percent-encoded, and the application part's
         // target climbs out of a subfolder with "..". A decoy docProps/core.xml with another
         // title is added, so the expected title proves that the part the relationship names is
         // the one read.
         return changed([](OfficePackageWriter& p) {
                  p.coreTarget = u"/meta/props%20core.xml"_s;
                  p.coreEntry = u"meta/props core.xml"_s;
                  p.appTarget = u"meta/sub/../extended.xml"_s;
                  p.appEntry = u"meta/extended.xml"_s;
                })
             .writer()
             .add(u"docProps/core.xml"_s,
                  OfficePackageWriter::coreXml(u"<dc:title>not the package's</dc:title>"_s))
             .build();
       },
       title},
      {"entry names in another case",
       [] { return package([](OfficePackageWriter& p) { p.coreEntry = u"DOCPROPS/Core.XML"_s; }); },
       title},
      {"Japanese title in UTF-16",
       [] {
         // The UTF-16 core part must give the same Japanese title as the UTF-8 fixtures.
         return package([](OfficePackageWriter& p) { p.core = utf16Core(u"「秘」企画書"_s); });
       },
       u"「秘」企画書"_s},
      {"macro-enabled template",
       [] {
         return package([](OfficePackageWriter& p) {
           // Only the main content type changes, to the macro-enabled Word template's, and the
           // package still opens as Word.
           p.mainType = u"application/vnd.ms-word.template.macroEnabledTemplate.main+xml"_s;
         });
       },
       title},
      {"no core properties at all",
       [] {
         // With neither relationship nor entry, the document opens with an empty title instead of
         // being refused.
         return package([](OfficePackageWriter& p) {
           p.coreTarget.clear();
           p.coreEntry.clear();
         });
       },
       QString()},
      {"a core part no relationship names",
       [] { return package([](OfficePackageWriter& p) { p.coreTarget.clear(); }); }, QString()},
      {"a relationship to a missing core part",
       [] { return package([](OfficePackageWriter& p) { p.coreEntry.clear(); }); }, QString()},

      {"no relationships part",
       [] {
         // Content types and a core part only: without a relationships part the package is
         // refused, though a core part is there.
         return ZipWriter()
             .add(u"[Content_Types].xml"_s, OfficePackageWriter().contentTypesXml())
             .add(u"docProps/core.xml"_s, OfficePackageWriter().core)
             .build();
       },
       std::nullopt},
      {"main part missing",
       [] { return package([](OfficePackageWriter& p) { p.withMainPart = false; }); },
       std::nullopt},
      {"spreadsheet package",
       [] {
         // A spreadsheet's main part and type, refused because the package is read as Word.
         return package([](OfficePackageWriter& p) {
           p.mainPart = u"xl/workbook.xml"_s;
           p.mainType =
               u"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"_s;
         });
       },
       std::nullopt},
      {"core part not well-formed",
       [] { return package([](OfficePackageWriter& p) { p.core.chop(5); }); }, std::nullopt},
      {"core part with an external entity",
       [] { return package([](OfficePackageWriter& p) { p.core = ExternalEntity; }); },
       std::nullopt},
      {"core part with nested internal entities",
       [] { return package([](OfficePackageWriter& p) { p.core = InternalEntities; }); },
       std::nullopt},
      {"core entry inflating far past what it declares",
       [] {
         // The writer's own core entry is cleared so that a single entry added by hand can hold a
         // 6 MiB title (6 << 20 characters) while declaring a size of 900 bytes.
         OfficePackageWriter p;
         p.coreEntry.clear();
         return p.writer()
             .add(u"docProps/core.xml"_s,
                  OfficePackageWriter::coreXml(u"<dc:title>"_s + QString(6 << 20, u'A') +
                                               u"</dc:title>"_s))
             .declareSize(900)
             .build();
       },
       std::nullopt},
      {"core entry with a wrong checksum",
       [] {
         // The core entry is added by hand with a CRC-32 that does not match its bytes.
         OfficePackageWriter p;
         p.coreEntry.clear();
         return p.writer().add(u"docProps/core.xml"_s, p.core).declareCrc(0x12345678).build();
       },
       std::nullopt},
      {"core entry compressed with a method packages do not use",
       [] {
         // Bzip2 is a zip method packages do not use; the case expects refusal, not an empty
         // title.
         OfficePackageWriter p;
         p.coreEntry.clear();
         return p.writer().add(u"docProps/core.xml"_s, p.core, ZipWriter::Bzip2).build();
       },
       std::nullopt},
      {"random bytes", [] { return QByteArray("PK\x03\x04 this is no archive at all"); },
       std::nullopt},
      {"empty file", [] { return QByteArray(); }, std::nullopt},
      {"encrypted package", encryptedPackage, std::nullopt},
  };
  // All cases write the same file name in one directory.
  TempDir dir;
  for (const PackageCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray bytes = c.bytes();
    const QString path = dir.write(u"case.docx"_s, bytes);
    const auto properties = readOfficeDocument(path, OfficeApp::Word, kWestern);
    // Whether the document opens must match whether the case gives a title at all; ASSERT keeps
    // the dereference below from running otherwise.
    ASSERT_EQ(properties.has_value(), c.title.has_value());
    if (properties) {
      EXPECT_EQ(properties->title, *c.title);
    }
    // The bytes overload must give the same answer as the path.
    EXPECT_EQ(readOfficeDocument(bytes, OfficeApp::Word, kWestern).has_value(),
              c.title.has_value());
  }
}

// The default writer's values come through one to one: keywords keep their space and the revision
// stays text.
TEST(OfficeDocumentTest, MapsEveryPropertyOfAPackage) {
  const auto properties =
      readOfficeDocument(OfficePackageWriter().build(), OfficeApp::Word, kWestern);
  ASSERT_TRUE(properties);
  EXPECT_EQ(properties->title, u"Title T"_s);
  EXPECT_EQ(properties->subject, u"Subject S"_s);
  EXPECT_EQ(properties->comments, u"Comment C"_s);
  EXPECT_EQ(properties->author, u"Author A"_s);
  EXPECT_EQ(properties->lastAuthor, u"Saver B"_s);
  EXPECT_EQ(properties->revisionNumber, u"12"_s);
  EXPECT_EQ(properties->keywords, u"kw1 kw2"_s);
  EXPECT_EQ(properties->category, u"Category G"_s);
  EXPECT_EQ(properties->applicationName, u"Microsoft Office Word"_s);
  EXPECT_EQ(properties->company, u"Company K"_s);
  EXPECT_EQ(properties->manager, u"Manager M"_s);
  EXPECT_EQ(properties->creationDate, utc("2024-03-05T00:05:00Z"));
  EXPECT_EQ(properties->lastSaveTime, utc("2024-03-06T10:20:30Z"));
}

// Clearing both the target and the entry leaves no application part; the core properties still
// come through, and the three application fields are empty.
TEST(OfficeDocumentTest, APackageWithoutApplicationPropertiesGivesTheCoreOnes) {
  OfficePackageWriter writer;
  writer.appTarget.clear();
  writer.appEntry.clear();
  const auto properties = readOfficeDocument(writer.build(), OfficeApp::Word, kWestern);
  ASSERT_TRUE(properties);
  EXPECT_EQ(properties->author, u"Author A"_s);
  EXPECT_TRUE(properties->applicationName.isEmpty());
  EXPECT_TRUE(properties->company.isEmpty());
  EXPECT_TRUE(properties->manager.isEmpty());
}

// A modified date that is no date and no created date at all: the document still opens, and both
// times are invalid.
TEST(OfficeDocumentTest, DatesTheDocumentDoesNotCarryStayInvalid) {
  OfficePackageWriter writer;
  writer.core = OfficePackageWriter::coreXml(
      u"<dc:title>t</dc:title><dcterms:modified>yesterday</dcterms:modified>"_s);
  const auto properties = readOfficeDocument(writer.build(), OfficeApp::Word, kWestern);
  ASSERT_TRUE(properties);
  EXPECT_FALSE(properties->creationDate.isValid());
  EXPECT_FALSE(properties->lastSaveTime.isValid());
}

// A FILETIME counts 100-nanosecond intervals since 1601-01-01 UTC, so the seconds since then are
// multiplied by 10,000,000.
uint64_t fileTimeOf(const char* iso) {
  const QDateTime from1601(QDate(1601, 1, 1), QTime(0, 0), QTimeZone::utc());
  return static_cast<uint64_t>(from1601.secsTo(utc(iso))) * 10'000'000;
}

// A legacy compound file: a 600-byte main stream whose name decides the application, the given
// summary stream, and a document summary with category (2), manager (14) and company (15) plus a
// user-defined section.
QByteArray legacyDocument(const QString& mainStream, const QByteArray& summary) {
  PropertySetWriter docSummary;
  docSummary.section(Fmtid::DocSummary)
      .text8(2, "Category G")
      .text8(14, "Manager M")
      .text8(15, "Company K")
      .section(Fmtid::UserDefined)
      .text8(2, "custom");
  return CompoundFileWriter()
      .addStream(mainStream, QByteArray(600, 'm'))
      .addStream(u"\005SummaryInformation"_s, summary)
      .addStream(u"\005DocumentSummaryInformation"_s, docSummary.stream())
      .build();
}

// Summary ids: 2 title, 3 subject, 4 author, 5 keywords, 6 comments, 8 last saved by, 9 revision,
// 12 created, 18 application. 932 is the section's code page and applies to its 8-bit text.
TEST(OfficeDocumentTest, ReadsTheSummariesOfLegacyDocuments) {
  PropertySetWriter summary;
  summary.section(Fmtid::Summary, 932)
      .text8(2, "\x81\x75\x94\xe9\x81\x76") // 「秘」 in code page 932
      .text8(3, "Subject S")
      .text8(4, "Author A")
      .text8(5, "kw1")
      .text8(6, "Comment C")
      .text8(8, "Saver B")
      .integer(9, PropertySetWriter::I4, 3) // a number where text belongs
      .fileTime(12, fileTimeOf("2024-03-05T00:05:00Z"))
      .wide(18, u"Microsoft Excel"_s);

  // Read as Excel because the main stream is named Book.
  const auto properties =
      readOfficeDocument(legacyDocument(u"Book"_s, summary.stream()), OfficeApp::Excel, kWestern);
  ASSERT_TRUE(properties);
  EXPECT_EQ(properties->title, u"「秘」"_s);
  EXPECT_EQ(properties->subject, u"Subject S"_s);
  EXPECT_EQ(properties->author, u"Author A"_s);
  EXPECT_EQ(properties->keywords, u"kw1"_s);
  EXPECT_EQ(properties->comments, u"Comment C"_s);
  EXPECT_EQ(properties->lastAuthor, u"Saver B"_s);
  // The integer 3 in the revision slot comes out as the text "3".
  EXPECT_EQ(properties->revisionNumber, u"3"_s);
  EXPECT_EQ(properties->applicationName, u"Microsoft Excel"_s);
  EXPECT_EQ(properties->category, u"Category G"_s);
  EXPECT_EQ(properties->company, u"Company K"_s);
  EXPECT_EQ(properties->manager, u"Manager M"_s);
  EXPECT_EQ(properties->creationDate, utc("2024-03-05T00:05:00Z"));
  // No property 13 was written, so the last save time stays invalid.
  EXPECT_FALSE(properties->lastSaveTime.isValid());
}

// -1 leaves the section without a code page, so the reader falls back to the code page it is
// given.
TEST(OfficeDocumentTest, LegacyTextWithoutACodePageIsReadInTheAnsiCodePage) {
  PropertySetWriter summary;
  summary.section(Fmtid::Summary, -1)
      .text8(2, "\x81\x75\x94\xe9\x81\x76"); // 「秘」 in code page 932
  const QByteArray document = legacyDocument(u"WordDocument"_s, summary.stream());

  // The same bytes read twice; 932 gives the Japanese title.
  const auto japanese = readOfficeDocument(document, OfficeApp::Word, 932);
  const auto western = readOfficeDocument(document, OfficeApp::Word, kWestern);
  ASSERT_TRUE(japanese && western);
  EXPECT_EQ(japanese->title, u"「秘」"_s);
  // Read as 1252, each of the six bytes becomes one character, and bytes that 1252 does not assign
  // keep their own value, e.g. 0x81 as U+0081.
  EXPECT_EQ(western->title, u"\u0081u\u201d\u00e9\u0081v"_s);
}

// The main stream's name decides whether and as what the document opens; summaries only supply
// properties and may be damaged or absent.
TEST(OfficeDocumentTest, ALegacyDocumentOpensByItsMainStreamWhateverItsSummaries) {
  PropertySetWriter titleOnly;
  titleOnly.section(Fmtid::Summary).text8(2, "T");
  struct Case {
    const char* name;
    QByteArray bytes;
    OfficeApp app;
    std::optional<QString> title;
  };
  // An empty title means the document opened without a usable summary; nullopt means it was
  // refused.
  const Case cases[] = {
      {"workbook", legacyDocument(u"Workbook"_s, titleOnly.stream()), OfficeApp::Excel, u"T"_s},
      {"summary stream damaged", legacyDocument(u"WordDocument"_s, "no property set"),
       OfficeApp::Word, QString()},
      {"no property sets",
       CompoundFileWriter().addStream(u"WordDocument"_s, QByteArray(600, 'w')).build(),
       OfficeApp::Word, QString()},
      {"presentation stream", legacyDocument(u"PowerPoint Document"_s, titleOnly.stream()),
       OfficeApp::PowerPoint, u"T"_s},
      {"another application's stream", legacyDocument(u"WordDocument"_s, titleOnly.stream()),
       OfficeApp::Excel, std::nullopt},
      {"summaries without a document",
       CompoundFileWriter().addStream(u"\005SummaryInformation"_s, titleOnly.stream()).build(),
       OfficeApp::Word, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto properties = readOfficeDocument(c.bytes, c.app, kWestern);
    ASSERT_EQ(properties.has_value(), c.title.has_value());
    if (properties) {
      EXPECT_EQ(properties->title, *c.title);
    }
  }
}

// Only a regular file is opened: a directory, a missing path and a FIFO all give nothing.
TEST(OfficeDocumentTest, OnlyARegularFileIsOpenedAndALargeOneToo) {
  TempDir dir;
  // dir.path() is the directory itself.
  EXPECT_FALSE(readOfficeDocument(dir.path(), OfficeApp::Word, kWestern));
  EXPECT_FALSE(readOfficeDocument(dir.file(u"gone.docx"_s), OfficeApp::Word, kWestern));
  // A FIFO without a writer must not hold the report up.
  const QString fifo = dir.file(u"pipe.docx"_s);
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  EXPECT_FALSE(readOfficeDocument(fifo, OfficeApp::Word, kWestern));

  // Documents beyond what is read whole in one go are read from the file.
  const QByteArray media(5 << 20, 'm');
  // The package carries 5 MiB (5 << 20 bytes) of stored media besides its properties, and its
  // title must still be found.
  const QString package = dir.write(
      u"large.docx"_s,
      OfficePackageWriter().writer().add(u"word/media/m.bin"_s, media, ZipWriter::Stored).build());
  const auto fromPackage = readOfficeDocument(package, OfficeApp::Word, kWestern);
  ASSERT_TRUE(fromPackage);
  EXPECT_EQ(fromPackage->title, u"Title T"_s);

  PropertySetWriter summary;
  summary.section(Fmtid::Summary).text8(2, "Large");
  // A legacy file whose main stream is the same 5 MiB, with the summary stream after it.
  const QString legacy =
      dir.write(u"large.doc"_s, CompoundFileWriter()
                                    .addStream(u"WordDocument"_s, media)
                                    .addStream(u"\005SummaryInformation"_s, summary.stream())
                                    .build());
  const auto fromLegacy = readOfficeDocument(legacy, OfficeApp::Word, kWestern);
  ASSERT_TRUE(fromLegacy);
  EXPECT_EQ(fromLegacy->title, u"Large"_s);
}

} // namespace
