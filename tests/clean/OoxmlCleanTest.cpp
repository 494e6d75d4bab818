/*
 * Checks that cleaning an OOXML package gives a copy without what must go and with the content
 * that stays. Each Case names a fixture or a function that writes a package. The parameterized
 * test cleans it through writeCleanOoxml into a temporary folder and checks that the source bytes
 * are unchanged. It then inspects the copy for findings in the categories mustGo derives from the
 * options, compares the decoded parts of both packages against the gone and stays strings, and
 * cleans the copy again, expecting the same bytes. Two plain tests cover refusing what is no
 * office package and dropping macros along with the macro content type and file extension.
 */
#include "InspectionPackages.h"
#include "OfficePackageWriter.h"
#include "WriteCleanOoxml.h"
#include "ZipWriter.h"
#include "findings/InspectFile.h"
#include "office/ZipArchive.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString testData(const QString& name) {
  return QStringLiteral(TESSALY_TEST_DATA) + u'/' + name;
}

QByteArray readAll(const QString& path) {
  QFile file(path);
  // A file that cannot be opened reads as an empty array, so a missing file compares unequal to
  // any non-empty one instead of aborting the test.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every part of a package, decoded, one after the other.
QString decodedParts(const QString& path) {
  const ZipArchive zip(path);
  QString all;
  for (const QString& name : zip.names())
    all += QString::fromUtf8(zip.read(name).value_or(QByteArray())) + u'\n';
  return all;
}

// The fourteen categories listed here go whatever the options say. The other five go only when
// their option asks, so with default options a hidden-text finding left in the copy is no failure.
QSet<FindingCategory> mustGo(const CleanOptions& options) {
  QSet<FindingCategory> categories{
      FindingCategory::Property,     FindingCategory::Comment,    FindingCategory::Person,
      FindingCategory::Revision,     FindingCategory::Path,       FindingCategory::Printer,
      FindingCategory::Thumbnail,    FindingCategory::Identifier, FindingCategory::CustomData,
      FindingCategory::Location,     FindingCategory::Device,     FindingCategory::PictureMetadata,
      FindingCategory::Unreferenced, FindingCategory::Unreadable};
  if (options.removeHidden)
    categories.insert(FindingCategory::Hidden);
  if (options.removeNotes)
    categories.insert(FindingCategory::Notes);
  if (options.removeAttachments)
    categories.insert(FindingCategory::Embedded);
  if (options.removeMacros)
    categories.insert(FindingCategory::Macro);
  if (options.removeLinks)
    categories.insert(FindingCategory::ExternalLink);
  return categories;
}

// Gives one line per finding: category name, place and value separated by spaces, so a failure
// message shows exactly what was left.
QStringList described(const QList<Finding>& findings) {
  QStringList lines;
  for (const Finding& finding : findings)
    lines << categoryName(finding.category) + u' ' + finding.where + u' ' + finding.value;
  return lines;
}

// Sets all five removal options, the counterpart of the default-constructed options the other
// cases pass as {}.
CleanOptions everything() {
  CleanOptions options;
  options.removeHidden = options.removeNotes = options.removeAttachments = options.removeMacros =
      options.removeLinks = true;
  return options;
}

struct Case {
  const char* name;
  const char* file; // a fixture, or the extension of a written package
  // Null for a fixture. Otherwise it is called to produce the package bytes, which the test saves
  // as "written." plus the extension held in file.
  QByteArray (*write)();
  CleanOptions options;
  QStringList gone;  // in the original, in no part of the copy
  QStringList stays; // in both
};

// Lets gtest print a failing parameter by its name instead of dumping the struct's bytes.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class OoxmlCleanTest : public ::testing::TestWithParam<Case> {
protected:
  // Every clean writes into dir_, so a test without a temporary folder stops here.
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  // Cleans source into a new file of the temporary folder.
  QString clean(const QString& source, const QString& name, const CleanOptions& options) {
    // The target is created empty before the write, as cleanInto does below; opening it write-only
    // truncates any earlier file of that name.
    const QString target = dir_.filePath(name);
    QFile empty(target);
    EXPECT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    const WriterOutcome outcome = writeCleanOoxml(source, target, options);
    // A failed write is recorded but the path is still returned, so the checks that follow report
    // what the copy lacks.
    EXPECT_TRUE(outcome.ok()) << outcome.error.en.toStdString();
    // Overwritten by each call, so after the second clean kept_ holds only that run's places.
    kept_ = outcome.keptOnPurpose;
    return target;
  }

  QTemporaryDir dir_;
  QStringList kept_;
};

TEST_P(OoxmlCleanTest, CopyCarriesNothingThatGoesAndKeepsTheContent) {
  const Case& c = GetParam();
  QString original = testData(QString::fromUtf8(c.file));
  // A written package goes to the temporary folder. Its QFile closes at the end of the if block,
  // which flushes the bytes before readAll below.
  if (c.write) {
    original = dir_.filePath(QStringLiteral("written.") + QString::fromUtf8(c.file));
    QFile written(original);
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    written.write(c.write());
  }
  const QByteArray before = readAll(original);
  // The extension keeps its dot: both "written.docx" and "inspect/carrying.docx" give ".docx", so
  // the copy is named "copy.docx".
  const QString extension = original.mid(original.lastIndexOf(u'.'));
  const QString copy = clean(original, QStringLiteral("copy") + extension, c.options);
  // Cleaning must only read the source, so its bytes before and after must match.
  EXPECT_EQ(readAll(original), before);

  QStringList left;
  const QSet<FindingCategory> goes = mustGo(c.options);
  // A finding counts against the copy when its category must go and its place is not one the
  // writer reported as kept on purpose.
  for (const Finding& finding : inspectFile(copy).findings)
    if (goes.contains(finding.category) && !kept_.contains(finding.where))
      left << described({finding});
  EXPECT_TRUE(left.isEmpty()) << left.join(u'\n').toStdString();

  const QString originalParts = decodedParts(original);
  const QString copyParts = decodedParts(copy);
  for (const QString& value : c.gone) {
    // A gone value absent from the original would pass without proving anything, so the fixture is
    // checked first.
    EXPECT_TRUE(originalParts.contains(value)) << "fixture lacks " << value.toStdString();
    EXPECT_FALSE(copyParts.contains(value)) << value.toStdString();
  }
  // Values that stay are checked only in the copy.
  for (const QString& value : c.stays)
    EXPECT_TRUE(copyParts.contains(value)) << value.toStdString();

  // A second clean finds nothing more to remove: it writes the same bytes.
  const QString again = clean(copy, QStringLiteral("again") + extension, c.options);
  // The copy is cleaned again with the same options and must come back byte for byte. This needs
  // the writer to leave nothing a second pass would still strip and to write the same bytes for
  // the same input.
  EXPECT_EQ(readAll(again), readAll(copy));
}

// Values that every carrying fixture case lists as gone, whatever its options.
const QStringList carried{QStringLiteral("山田 太郎"), QStringLiteral("Saver B"),
                          QStringLiteral("Kestrel"), QStringLiteral("Commenter C"),
                          QStringLiteral("Check this")};

// Builds a document package from InspectionPackages, handing it the workbook package bytes.
QByteArray wordParts() {
  return InspectionPackages::document(InspectionPackages::workbook());
}

// A text document showing a photo and a picture with text chunks.
QByteArray pictureParts() {
  // Two image relationships from the main document: rId1 to a JPEG and rId2 to a PNG, both under
  // word/media.
  const QByteArray rels =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
      "relationships/image\" Target=\"media/camera.jpg\"/><Relationship Id=\"rId2\" "
      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" "
      "Target=\"media/text.png\"/></Relationships>";
  // Every entry of the bare package is copied into a fresh writer first. The relationships and the
  // two picture files from the test data are added after them.
  QByteArray bare = InspectionPackages::bare();
  ZipWriter zip;
  const ZipArchive from(bare);
  for (const QString& name : from.names())
    zip.add(name, from.read(name).value_or(QByteArray()));
  return zip.add(QStringLiteral("word/_rels/document.xml.rels"), rels)
      .add(QStringLiteral("word/media/camera.jpg"),
           readAll(testData(QStringLiteral("picture/camera.jpg"))))
      .add(QStringLiteral("word/media/text.png"),
           readAll(testData(QStringLiteral("picture/text.png"))))
      .build();
}

// Values the written document, sheet and slide packages plant; each pair of cases lists its own
// set as gone.
const QStringList wordCarried{QStringLiteral("Alice"),       QStringLiteral("alice@corp.example"),
                              QStringLiteral("00A1B2C3"),    QStringLiteral("1A2B3C4D"),
                              QStringLiteral("Secret.dotm"), QStringLiteral("Mallory"),
                              QStringLiteral("ACME"),        QStringLiteral("urn:corp:records"),
                              QStringLiteral("delText"),     QStringLiteral("rPrChange"),
                              QStringLiteral("moveFrom")};
const QStringList sheetCarried{QStringLiteral("C:\\Users\\taro"), QStringLiteral("Carol"),
                               QStringLiteral("carol@corp.example"), QStringLiteral("Raise?"),
                               QStringLiteral("Dave")};
const QStringList slideCarried{QStringLiteral("Erin"), QStringLiteral("erin@corp.example")};

// Each fixture runs once with default options and once with everything(), so what moves from stays
// to gone between the two is what the options add. For example "salary 9000" stays in Document but
// must go in DocumentAllAsked, while "Visible" and "added" stay in both. Test names come from
// Case.name.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, OoxmlCleanTest,
    ::testing::Values(
        Case{"Document",
             "inspect/carrying.docx",
             nullptr,
             {},
             carried + QStringList{QStringLiteral("Reviewer R"), QStringLiteral("Old price 100")},
             {QStringLiteral("Visible"), QStringLiteral("added"), QStringLiteral("salary 9000")}},
        Case{"DocumentAllAsked",
             "inspect/carrying.docx",
             nullptr,
             everything(),
             carried + QStringList{QStringLiteral("salary 9000")},
             {QStringLiteral("Visible"), QStringLiteral("added"), QStringLiteral("Shown")}},
        Case{"Workbook",
             "inspect/carrying.xlsx",
             nullptr,
             {},
             carried,
             {QStringLiteral("Salaries"), QStringLiteral("9000")}},
        Case{"WorkbookAllAsked",
             "inspect/carrying.xlsx",
             nullptr,
             everything(),
             carried + QStringList{QStringLiteral("Salaries"), QStringLiteral("9000")},
             {QStringLiteral("Public")}},
        Case{"Presentation",
             "inspect/carrying.pptx",
             nullptr,
             {},
             carried,
             {QStringLiteral("Slide one"), QStringLiteral("Say the price is negotiable"),
              QStringLiteral("Old slide")}},
        Case{"PresentationAllAsked",
             "inspect/carrying.pptx",
             nullptr,
             everything(),
             carried + QStringList{QStringLiteral("Say the price is negotiable"),
                                   QStringLiteral("Old slide")},
             {QStringLiteral("Slide one")}},
        Case{"PlainDocument",
             "inspect/plain.docx",
             nullptr,
             {},
             {},
             {QStringLiteral("Nothing else")}},
        Case{"Pictures",
             "docx",
             pictureParts,
             {},
             {QStringLiteral("Orvo X100"), QStringLiteral("Hanako Sato"),
              QStringLiteral("draft for the board")},
             {QStringLiteral("Hello")}},
        // What only the office of another system writes, part by part.
        Case{"WordParts",
             "docx",
             wordParts,
             {},
             wordCarried,
             {QStringLiteral("Salary 9000"), QStringLiteral("new"),
              QStringLiteral("https://example.com/visible")}},
        Case{"WordPartsAllAsked",
             "docx",
             wordParts,
             everything(),
             wordCarried +
                 QStringList{QStringLiteral("Salary 9000"), QStringLiteral("linked.xlsx")},
             {QStringLiteral("shown"), QStringLiteral("new")}},
        Case{"SheetParts",
             "xlsx",
             InspectionPackages::workbook,
             {},
             sheetCarried,
             {QStringLiteral("Plan"), QStringLiteral("Payroll")}},
        Case{"SheetPartsAllAsked",
             "xlsx",
             InspectionPackages::workbook,
             everything(),
             sheetCarried + QStringList{QStringLiteral("Plan"), QStringLiteral("Payroll"),
                                        QStringLiteral("budget.xlsx"), QStringLiteral("Secret")},
             {QStringLiteral("Open"), QStringLiteral("Shown")}},
        Case{"SlideParts",
             "pptx",
             InspectionPackages::presentation,
             {},
             slideCarried,
             {QStringLiteral("Do not mention the merger"), QStringLiteral("Draft stamp"),
              QStringLiteral("Parked price")}},
        Case{"SlidePartsAllAsked",
             "pptx",
             InspectionPackages::presentation,
             everything(),
             slideCarried + QStringList{QStringLiteral("Do not mention the merger"),
                                        QStringLiteral("Draft stamp"),
                                        QStringLiteral("Parked price")},
             {QStringLiteral("sldSz")}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Names a fresh empty target in dir and writes the copy of source into it.
WriterOutcome cleanInto(const QTemporaryDir& dir, const QString& source, const QString& name,
                        const CleanOptions& options) {
  const QString target = dir.filePath(name);
  QFile empty(target);
  empty.open(QIODevice::WriteOnly);
  empty.close();
  return writeCleanOoxml(source, target, options);
}

// Tries three sources that are no OOXML package: an ODF text fixture, a PNG picture and a path
// with no file. Each must fail with a Japanese message, and the target created empty beforehand
// must still hold zero bytes.
TEST(OoxmlClean, RefusesWhatIsNoOfficeDocumentAndLeavesTheTargetEmpty) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString sources[] = {testData(QStringLiteral("inspect/carrying.odt")),
                             testData(QStringLiteral("picture/plain.png")),
                             dir.filePath(QStringLiteral("missing.docx"))};
  for (const QString& source : sources) {
    const WriterOutcome outcome = cleanInto(dir, source, QStringLiteral("copy.docx"), {});
    EXPECT_FALSE(outcome.ok()) << source.toStdString();
    EXPECT_FALSE(outcome.error.ja.isEmpty());
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("copy.docx"))).size(), 0);
  }
}

// The source is a minimal macro-enabled Word package. Its main content type is the macroEnabled
// one, and its document relationships point to a 64-byte vbaProject.bin.
TEST(OoxmlClean, MacroFreeFormWhenMacrosGo) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  OfficePackageWriter writer;
  writer.mainType = QStringLiteral("application/vnd.ms-word.document.macroEnabled.main+xml");
  const QString source = dir.filePath(QStringLiteral("macros.docm"));
  {
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(writer.writer()
                   .add(QStringLiteral("word/_rels/document.xml.rels"),
                        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                        "relationships\"><Relationship Id=\"rId1\" Type=\"http://schemas."
                        "microsoft.com/office/2006/relationships/vbaProject\" "
                        "Target=\"vbaProject.bin\"/></Relationships>")
                   .add(QStringLiteral("word/vbaProject.bin"), QByteArray(64, 'v'))
                   .build());
  }
  struct Row {
    bool removeMacros;
    bool macroFree;
  };
  // Without removeMacros the copy keeps the macro-enabled type and the project part. With it, the
  // type becomes the plain wordprocessingml one and the part is gone. ooxmlCopyExtension must
  // agree, turning docm into docx only in the second row.
  for (const Row row : {Row{false, false}, Row{true, true}}) {
    CleanOptions options;
    options.removeMacros = row.removeMacros;
    // The copy name has no extension and is reused by both rows; cleanInto truncates it before
    // each write.
    ASSERT_TRUE(cleanInto(dir, source, QStringLiteral("copy"), options).ok());
    const ZipArchive copy(dir.filePath(QStringLiteral("copy")));
    // A missing content-types part gives empty bytes, which fails at least one of the containment
    // expectations instead of crashing.
    const QByteArray types = copy.read(QStringLiteral("[Content_Types].xml")).value_or("");
    EXPECT_EQ(types.contains("macroEnabled"), !row.macroFree);
    EXPECT_EQ(types.contains("wordprocessingml.document.main+xml"), row.macroFree);
    EXPECT_EQ(copy.contains(QStringLiteral("word/vbaProject.bin")), !row.macroFree);
    EXPECT_EQ(ooxmlCopyExtension(QStringLiteral("docm"), options),
              row.macroFree ? QStringLiteral("docx") : QStringLiteral("docm"));
  }
  CleanOptions macros;
  macros.removeMacros = true;
  // The extension mapping keeps the caller's case and a leading dot: "XLSM" gives "XLSX", ".pptm"
  // gives ".pptx", and an extension without macros such as "pptx" comes back as it was.
  EXPECT_EQ(ooxmlCopyExtension(QStringLiteral("XLSM"), macros), QStringLiteral("XLSX"));
  EXPECT_EQ(ooxmlCopyExtension(QStringLiteral(".pptm"), macros), QStringLiteral(".pptx"));
  EXPECT_EQ(ooxmlCopyExtension(QStringLiteral("pptx"), macros), QStringLiteral("pptx"));
}

} // namespace
