// The inspection of OOXML and OpenDocument packages: what an office suite
// wrote, hand-made packages for what it cannot write, damage.
#include "InspectionPackages.h"
#include "TempDir.h"
#include "ZipWriter.h"
#include "findings/FindInOoxml.h"
#include "findings/FindInOpenDocument.h"
#include "findings/FindingEscape.h"
#include "findings/FindingSummary.h"
#include "findings/InspectFile.h"

#include <QFile>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// Builds a fixture's path under the inspect folder of the directory the TESSALY_TEST_DATA macro
// names.
QString fixture(const char* name) {
  // The name is taken as UTF-8, so fixture names may hold any characters.
  return QStringLiteral(TESSALY_TEST_DATA "/inspect/") + QString::fromUtf8(name);
}

// Reads a whole fixture into memory so it can be embedded in a hand-made package; gives an empty
// array when the file cannot be opened.
QByteArray fixtureBytes(const char* name) {
  QFile file(fixture(name));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One expected finding. A finding matches when category, English label and count are equal and its
// value contains the given text; where must also be equal unless it is empty.
struct Expected {
  const char* file;
  FindingCategory category;
  const char* what;  // English, as in the JSON
  const char* value; // contained in the value
  // Compared exactly with Finding::count, which can exceed one: a tracked-changes finding with one
  // insertion and one deletion carries 2.
  int count;
  const char* where; // empty: any
};

// Renders each finding as one "category | what | value | where | count" line, so a failed
// expectation shows everything the inspector produced.
std::string describe(const QList<Finding>& findings) {
  std::string text;
  for (const Finding& f : findings)
    text +=
        QStringList{categoryName(f.category), f.what.en, f.value, f.where, QString::number(f.count)}
            .join(QStringLiteral(" | "))
            .toStdString() +
        '\n';
  return text;
}

void expectFinding(const QList<Finding>& findings, const Expected& row) {
  const QString what = QString::fromUtf8(row.what);
  const QString value = QString::fromUtf8(row.value);
  const QString where = QString::fromUtf8(row.where);
  // Any one matching finding satisfies the row; extra findings, duplicates and order are not
  // checked here, which is why the summary test below pins down the totals.
  const bool found = std::any_of(findings.cbegin(), findings.cend(), [&](const Finding& f) {
    return f.category == row.category && f.what.en == what && f.value.contains(value) &&
           f.count == row.count && (where.isEmpty() || f.where == where);
  });
  // The message names the file and the missing row, then lists all findings.
  EXPECT_TRUE(found) << row.file << ": no " << row.what << " \"" << row.value << "\" x" << row.count
                     << " in\n"
                     << describe(findings);
}

using C = FindingCategory;

} // namespace

// Documents LibreOffice wrote from flat OpenDocument with comments, tracked
// changes, hidden content and notes, in both package formats.
TEST(Inspection, FindsWhatTheOfficeSuiteWrote) {
  // Several rows check one fixture. Counts follow the labels: 1 insertion plus 1 deletion by
  // Reviewer R gives 2, and an empty where accepts any part.
  const Expected rows[] = {
      {"carrying.docx", C::Comment, "Comments", "Commenter C", 1, "word/comments.xml"},
      {"carrying.docx", C::Revision,
       "Tracked changes (1 insertions, 1 deletions, 0 moves, 0 format changes)", "Reviewer R", 2,
       "word/document.xml"},
      {"carrying.docx", C::Hidden, "Hidden text", "salary 9000", 1, "word/document.xml"},
      {"carrying.docx", C::CustomData, "Custom property", "Project = Kestrel", 1, ""},
      {"carrying.docx", C::Property, "Author", "山田 太郎", 1, ""},
      {"carrying.docx", C::Property, "Last saved by", "Saver B", 1, ""},
      {"carrying.xlsx", C::Hidden, "Hidden sheet", "Salaries", 1, "xl/workbook.xml"},
      {"carrying.xlsx", C::Hidden, "Hidden rows", "Public", 1, ""},
      {"carrying.xlsx", C::Comment, "Comments", "Commenter C", 1, ""},
      {"carrying.pptx", C::Hidden, "Hidden slide", "slide2", 1, "ppt/slides/slide2.xml"},
      {"carrying.pptx", C::Notes, "Speaker notes", "Say the price is negotiable", 1, ""},
      {"carrying.pptx", C::Comment, "Comments", "Commenter C", 1, ""},
      {"carrying.pptx", C::Person, "Person", "Commenter C", 1, "ppt/commentAuthors.xml"},
      {"carrying.odt", C::Comment, "Comments", "Commenter C", 1, "content.xml"},
      {"carrying.odt", C::Revision, "Tracked changes (deletion 1, insertion 1)", "Reviewer R", 2,
       "content.xml"},
      {"carrying.odt", C::Hidden, "Hidden text", "salary 9000", 1, "content.xml"},
      {"carrying.odt", C::Revision, "Editing cycles", "7", 1, "meta.xml"},
      {"carrying.odt", C::Property, "Author", "山田 太郎", 1, "meta.xml"},
      {"carrying.odt", C::CustomData, "Custom property", "Project = Kestrel", 1, "meta.xml"},
      {"carrying.odt", C::Thumbnail, "Thumbnail", "Thumbnails/thumbnail.png", 1, ""},
      {"carrying.ods", C::Hidden, "Hidden sheet", "Salaries", 1, "content.xml"},
      {"carrying.ods", C::Hidden, "Hidden rows", "Public", 1, "content.xml"},
      {"carrying.ods", C::Comment, "Comments", "Commenter C", 1, "content.xml"},
      {"carrying.odp", C::Hidden, "Hidden slide", "p2", 1, "content.xml"},
      {"carrying.odp", C::Notes, "Speaker notes", "Say the price is negotiable", 1, "content.xml"},
      {"carrying.odp", C::Comment, "Comments", "Commenter C", 1, "content.xml"},
  };
  // The file is inspected afresh for each row, so rows do not depend on one another.
  for (const Expected& row : rows)
    expectFinding(inspectFile(fixture(row.file)).findings, row);
}

// Nothing more is claimed than is there: no shape off the slide, no notes
// from a master page's layout, no unreadable or unreferenced part.
TEST(Inspection, ClaimsNothingTheOfficeSuiteDidNotWrite) {
  // The rows above prove presence; the summary proves absence, since its total must equal the sum
  // of its categories, e.g. carrying.docx gives 3 + 1 + 1 + 1 + 1 = 7.
  const struct {
    const char* file;
    const char* summary;
  } rows[] = {
      {"carrying.docx",
       "7 items: properties 3, comments 1, tracked changes 1, hidden content 1, custom data 1"},
      {"carrying.xlsx", "7 items: properties 3, comments 1, hidden content 2, custom data 1"},
      {"carrying.pptx",
       "8 items: properties 3, comments 1, people 1, hidden content 1, notes 1, custom data 1"},
      {"carrying.odp", "9 items: properties 3, comments 1, tracked changes 1, hidden content 1, "
                       "notes 1, thumbnails 1, custom data 1"},
      {"plain.docx", "1 items: properties 1"},
  };
  for (const auto& row : rows) {
    const Inspection inspection = inspectFile(fixture(row.file));
    // Language 1 gives the English summary. It counts findings, not their count fields:
    // carrying.docx has one tracked-changes finding of count 2, and the summary says "tracked
    // changes 1".
    EXPECT_EQ(findingSummary(inspection.findings, 1).toStdString(), row.summary)
        << row.file << '\n'
        << describe(inspection.findings);
  }
}

// The hand-made packages are written to a temporary directory and inspected by path, the same way
// as the fixtures.
TEST(Inspection, FindsWhatOnlyHandMadePackagesCarry) {
  TempDir dir;
  // carrying.xlsx goes inside the text document, so its hidden sheet is expected again under a
  // path that joins the outer part and the inner one with "!".
  dir.write(QStringLiteral("document.docx"),
            InspectionPackages::document(fixtureBytes("carrying.xlsx")));
  dir.write(QStringLiteral("workbook.xlsx"), InspectionPackages::workbook());
  dir.write(QStringLiteral("slides.pptx"), InspectionPackages::presentation());
  // In the document, Alice's tracked changes add up as 1 + 2 + 0 + 0 = 3 and Bob's as 0 + 0 + 1 +
  // 1 = 2. The Ole10Native row uses "!" as well, to name a stream inside an embedded part.
  const Expected rows[] = {
      {"document.docx", C::Comment, "Comments", "Alice", 2, "word/comments.xml"},
      {"document.docx", C::Comment, "Comments", "Bob", 1, "word/comments.xml"},
      {"document.docx", C::Person, "Person", "Alice (S::alice@corp.example::1)", 1, ""},
      {"document.docx", C::Revision,
       "Tracked changes (1 insertions, 2 deletions, 0 moves, 0 format changes)", "Alice", 3, ""},
      {"document.docx", C::Revision,
       "Tracked changes (0 insertions, 0 deletions, 1 moves, 1 format changes)", "Bob", 2, ""},
      {"document.docx", C::Hidden, "Hidden text", "Salary 9000", 1, "word/document.xml"},
      {"document.docx", C::Identifier, "Editing-session ids (rsid)", "00A1B2C3", 3, ""},
      {"document.docx", C::Identifier, "Document id", "1A2B3C4D", 1, "word/settings.xml"},
      {"document.docx", C::Path, "Attached template", "\\\\server\\share\\Templates\\Secret.dotm",
       1, "word/settings.xml"},
      {"document.docx", C::Path, "Hyperlink base", "\\\\fileserver\\finance\\", 1,
       "docProps/app.xml"},
      {"document.docx", C::ExternalLink, "Reference outside the file",
       "file:///C:/Users/taro/linked.xlsx", 1, "word/document.xml"},
      {"document.docx", C::Macro, "VBA macros", "word/vbaProject.bin", 1, ""},
      {"document.docx", C::CustomData, "Sensitivity label", "MSIP_Label_5a1b_Enabled = true", 1,
       "docProps/custom.xml"},
      {"document.docx", C::CustomData, "Custom property", "Client = ACME", 1, ""},
      {"document.docx", C::CustomData, "Custom XML data", "urn:corp:records", 1, ""},
      {"document.docx", C::Thumbnail, "Thumbnail", "docProps/thumbnail.jpeg", 1, ""},
      {"document.docx", C::Embedded, "Embedded file", "Book.xlsx", 1, ""},
      {"document.docx", C::Hidden, "Hidden sheet", "Salaries", 1,
       "word/embeddings/Book.xlsx!xl/workbook.xml"},
      {"document.docx", C::Embedded, "Embedded file", "salaries.pdf", 1,
       "word/embeddings/oleObject1.bin!Ole10Native"},
      {"document.docx", C::Path, "Where the embedded file came from",
       "C:\\Users\\taro\\Desktop\\salaries.pdf", 1, ""},
      {"document.docx", C::Path, "Temporary copy made when embedding",
       "C:\\Users\\taro\\AppData\\Local\\Temp\\salaries.pdf", 1, ""},
      {"document.docx", C::Unreferenced, "Part nothing refers to", "word/leftover.xml", 1, ""},
      {"workbook.xlsx", C::Hidden, "Hidden sheet", "Plan", 1, ""},
      {"workbook.xlsx", C::Hidden, "Very hidden sheet", "Pay", 1, ""},
      {"workbook.xlsx", C::Hidden, "Hidden defined name", "Secret", 1, ""},
      {"workbook.xlsx", C::Hidden, "Hidden rows", "Open", 1, "xl/worksheets/sheet1.xml"},
      {"workbook.xlsx", C::Hidden, "Hidden columns", "Open", 3, ""},
      {"workbook.xlsx", C::Path, "Local save path", "C:\\Users\\taro\\Documents\\", 1, ""},
      {"workbook.xlsx", C::Comment, "Comments", "Carol", 2, ""},
      {"workbook.xlsx", C::Person, "Person", "Carol (carol@corp.example)", 1, ""},
      {"workbook.xlsx", C::Printer, "Printer settings", "FIN-Floor3-Color", 1, ""},
      {"workbook.xlsx", C::ExternalLink, "Data connection", "Payroll: Server=db01.corp;User ID=sa",
       1, ""},
      {"workbook.xlsx", C::ExternalLink, "Reference outside the file",
       "\\\\fs01\\finance\\budget.xlsx", 1, "xl/externalLinks/externalLink1.xml"},
      {"workbook.xlsx", C::CustomData, "Pivot cache (a copy of its source data)", "Pay!A1:C43", 42,
       ""},
      {"workbook.xlsx", C::Revision, "Shared workbook revision log", "Dave", 2, ""},
      {"workbook.xlsx", C::Person, "Shared workbook user", "Dave", 1, ""},
      {"slides.pptx", C::Hidden, "Hidden slide", "slide1", 1, ""},
      {"slides.pptx", C::Hidden, "Hidden shapes", "slide1", 1, ""},
      {"slides.pptx", C::Hidden, "Content off the slide", "Parked price", 1, ""},
      {"slides.pptx", C::Notes, "Speaker notes", "Do not mention the merger", 1, ""},
      {"slides.pptx", C::Comment, "Comments", "Erin", 1, ""},
      {"slides.pptx", C::Person, "Person", "Erin (erin@corp.example)", 1, ""},
      {"slides.pptx", C::Macro, "ActiveX control", "ppt/activeX/activeX1.xml", 1, ""},
  };
  // dir.file gives the path of a package written above.
  for (const Expected& row : rows)
    expectFinding(inspectFile(dir.file(QString::fromUtf8(row.file))).findings, row);
}

// What is visible anyway, or switched off, is no finding; a part is known
// by its relationship, not by its name.
TEST(Inspection, LeavesOutWhatTravelsInTheOpen) {
  // findInOoxml takes package bytes and appends to the list it is given, without going through a
  // file.
  QList<Finding> findings;
  // The outer document is built with bare() as its embedded Book.xlsx. No finding of any category
  // may carry one of the three texts checked below.
  findInOoxml(InspectionPackages::document(InspectionPackages::bare()), findings);
  for (const Finding& f : findings) {
    EXPECT_FALSE(f.value.contains(u"example.com/visible")) << describe(findings);
    EXPECT_FALSE(f.value.contains(u"Mallory")) << describe(findings);
    EXPECT_FALSE(f.value.contains(u"shown")) << describe(findings);
  }
  // A fresh list: the bare package alone must give no finding at all, not even properties.
  QList<Finding> bare;
  findInOoxml(InspectionPackages::bare(), bare);
  EXPECT_TRUE(bare.isEmpty()) << describe(bare);
}

// A damaged part is named with its reason; the rest of the package is still
// inspected. A damaged file gives one finding, never silence.
TEST(Inspection, DamageBecomesAnUnreadableFindingAndTheRestIsRead) {
  QList<Finding> findings;
  // true makes document() give its comments part a document type declaration.
  findInOoxml(InspectionPackages::document(InspectionPackages::bare(), true), findings);
  // The damaged part becomes one Unreadable finding; its value names the reason and its where
  // names the part.
  expectFinding(findings, {"damaged", C::Unreadable, "Unreadable content",
                           "could not be read: document type declaration", 1, "word/comments.xml"});
  // Settings are still read after the comments part fails, so the document id is still found.
  expectFinding(findings, {"damaged", C::Identifier, "Document id", "1A2B3C4D", 1, ""});
  // The comments in the damaged part give no Comment finding, not even a partial one.
  EXPECT_FALSE(std::any_of(findings.cbegin(), findings.cend(), [](const Finding& f) {
    return f.category == FindingCategory::Comment;
  }));
}

// meta.xml and settings.xml are optional: a package without them is whole.
TEST(Inspection, AnOpenDocumentWithoutOptionalPartsGivesNoFinding) {
  // The office namespace declaration used on the content part's root.
  const QByteArray office = "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\"";
  // A minimal OpenDocument text: the mimetype entry stored uncompressed and first, an empty body,
  // and a manifest listing only the root and content.xml.
  const QByteArray package =
      ZipWriter()
          .add(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text",
               ZipWriter::Stored)
          .add(QStringLiteral("content.xml"),
               "<office:document-content " + office +
                   "><office:body><office:text/></office:body></office:document-content>")
          .add(QStringLiteral("META-INF/manifest.xml"),
               "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:"
               "manifest:1.0\"><manifest:file-entry manifest:full-path=\"/\"/><manifest:file-"
               "entry manifest:full-path=\"content.xml\"/></manifest:manifest>")
          .build();
  QList<Finding> findings;
  // Works on bytes; without meta.xml and settings.xml nothing may come out, not even an Unreadable
  // finding.
  findInOpenDocument(package, findings);
  EXPECT_TRUE(findings.isEmpty()) << describe(findings);
}

// Each damaged input must give exactly one finding, of category Unreadable, whatever format its
// name claims.
TEST(Inspection, DamagedFilesGiveOneUnreadableFinding) {
  TempDir dir;
  const struct {
    const char* name;
    QByteArray content;
    const char* reason;
  } rows[] = {
      {"random.docx", QByteArray(600, '\x7f'), "could not be read: not a zip archive"},
      {"random.odt", QByteArray(600, '\x7f'), "could not be read: not a zip archive"},
      {"truncated.xlsx", InspectionPackages::workbook().first(700),
       "could not be read: not a zip archive"},
  };
  for (const auto& row : rows) {
    const QList<Finding> findings =
        inspectFile(dir.write(QString::fromUtf8(row.name), row.content)).findings;
    // ASSERT stops this row before first() can be called on an empty list.
    ASSERT_EQ(findings.size(), 1) << row.name << '\n' << describe(findings);
    EXPECT_EQ(findings.first().category, FindingCategory::Unreadable);
    // startsWith lets the value carry detail after the reason; the missing file and the pipe below
    // are compared whole.
    EXPECT_TRUE(findings.first().value.startsWith(QString::fromUtf8(row.reason)))
        << row.name << ": " << findings.first().value.toStdString();
  }
  // gone.docx is never written, so this path does not exist.
  const QList<Finding> missing = inspectFile(dir.file(QStringLiteral("gone.docx"))).findings;
  ASSERT_EQ(missing.size(), 1);
  EXPECT_EQ(missing.first().value, QStringLiteral("could not be read: no such file"));
  // A pipe named like a document would keep a reader waiting for a writer.
  const QString pipe = dir.file(QStringLiteral("pipe.docx"));
  // Creates the pipe with mode 0600; the test stops here if that fails.
  ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  // Expected to return, not block, with the file refused before any read.
  const QList<Finding> piped = inspectFile(pipe).findings;
  ASSERT_EQ(piped.size(), 1);
  EXPECT_EQ(piped.first().value, QStringLiteral("could not be read: not a regular file"));
}

TEST(FindingEscape, ShowsWhatCouldHideOrReorderText) {
  const struct {
    // Line breaks, tabs, the escape character, the right-to-left override U+202E, the C1 control
    // U+0085, the line separator U+2028 and a lone surrogate all become visible escapes.
    QString in;
    // Printable text stays as it is, including CJK and the surrogate pair of U+1F600; a backslash
    // is doubled, so an escape in the output cannot be mistaken for one in the input.
    QString out;
  } rows[] = {
      {QStringLiteral("plain 山田"), QStringLiteral("plain 山田")},
      {QStringLiteral("a\nb\tc\rd"), QStringLiteral("a\\nb\\tc\\rd")},
      {QStringLiteral("esc\x1B[31m"), QStringLiteral("esc\\x1B[31m")},
      {QStringLiteral("back\\slash"), QStringLiteral("back\\\\slash")},
      {QString::fromUtf16(u"txt\u202Egpj.exe"), QStringLiteral("txt\\u{202E}gpj.exe")},
      {QString::fromUtf16(u"c1\u0085x\u2028"), QStringLiteral("c1\\u{0085}x\\u{2028}")},
      {QString(QChar(0xD800)) + u'x', QStringLiteral("\\u{D800}x")},
      {QString::fromUtf16(u"\U0001F600 ok"), QString::fromUtf16(u"\U0001F600 ok")},
  };
  // The failure message prints the raw input.
  for (const auto& row : rows)
    EXPECT_EQ(escapedForDisplay(row.in), row.out) << row.in.toStdString();
}

// Three findings in two categories, with the Revision finding first.
TEST(FindingSummary, CountsFindingsByCategoryInBothLanguages) {
  QList<Finding> findings(3);
  findings[0].category = FindingCategory::Revision;
  findings[1].category = FindingCategory::Comment;
  findings[2].category = FindingCategory::Comment;
  // Language 0 is Japanese and 1 is English. Comments come before tracked changes though the
  // Revision finding is first, so the summary follows a fixed category order, not the list's
  // order.
  EXPECT_EQ(findingSummary(findings, 0), QStringLiteral("3 件: コメント 2, 変更履歴 1"));
  EXPECT_EQ(findingSummary(findings, 1), QStringLiteral("3 items: comments 2, tracked changes 1"));
  // An empty list gives just the total, with no colon and no category.
  EXPECT_EQ(findingSummary({}, 1), QStringLiteral("0 items"));
}
