/*
 * Tests the PDF clean writer by cleaning fixtures into temporary folders with writeCleanPdf and
 * checking each copy several ways. The program's own inspection must find nothing in a category
 * that always goes. A deep text dump through qpdf must hold no planted value. pdftotext, pdftoppm
 * and qpdf --check must show the same text, the same first page drawn and a valid file. Other
 * tests cover the trailer ID and single revision, page keys, usage rights, annotations and their
 * actions, attachments, signature fields, refused inputs, and the PDF/A claim in the catalog's
 * XMP.
 */
#include "CleanPdf.h"
#include "WriteCleanPdf.h"

#include "CleanTestSupport.h"
#include "TempDir.h"
#include "findings/InspectFile.h"

#include <qpdf/QPDF.hh>

#include <QImage>
#include <QProcess>

// PDFs written by LibreOffice and by hand (tests/data/make-clean-pdfs.py),
// and the inspection's own fixtures, cleaned and checked with qpdf, pdftotext
// and pdftoppm.
namespace {

using C = FindingCategory;

// What a PDF's clean copy must never show, whatever was asked: the scripts
// and actions of a PDF go with the rest.
const QList<C> AlwaysGone{C::Property,     C::Comment,  C::Person,    C::Revision,
                          C::Path,         C::Printer,  C::Thumbnail, C::Identifier,
                          C::CustomData,   C::Location, C::Device,    C::PictureMetadata,
                          C::Unreferenced, C::Macro};

// A leading '@' picks the inspection's fixtures under tests/data/pdf; any other name is a clean
// fixture. For example "@features.pdf" becomes TESSALY_TEST_DATA/pdf/features.pdf.
QString pdfFixture(const QString& name) {
  return name.startsWith(u'@') ? QStringLiteral(TESSALY_TEST_DATA "/pdf/") + name.mid(1)
                               : cleanFixture(name);
}

// Runs the program and waits up to 60 seconds. A timeout records a non-fatal failure but still
// returns whatever stdout was read. Only stdout is returned. When exitCode is given, it is set in
// every case.
QByteArray run(const QString& program, const QStringList& arguments, int* exitCode = nullptr) {
  QProcess process;
  process.start(program, arguments);
  EXPECT_TRUE(process.waitForFinished(60000))
      << program.toStdString() << " did not run (poppler-utils, qpdf: scripts/deps)";
  if (exitCode)
    *exitCode = process.exitCode();
  return process.readAllStandardOutput();
}

QByteArray pageText(const QString& pdf) {
  // The output file "-" sends the text to stdout. -layout keeps the columns, so equal output also
  // means equal placement on the page.
  return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

QImage drawn(const QString& pdf, const TempDir& dir) {
  // The prefix takes the PDF's base name, so an original and its "_clean" copy draw into different
  // files in the same folder.
  const QString prefix = dir.file(QFileInfo(pdf).completeBaseName() + QStringLiteral("-drawn"));
  // -singlefile draws only the first page, into prefix.png with no page number. -r 40 keeps the
  // image small.
  run(QStringLiteral("pdftoppm"),
      {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-singlefile"),
       QStringLiteral("-png"), pdf, prefix});
  return QImage(prefix + QStringLiteral(".png"));
}

// The file's bytes, then every string and every stream's data (decoded where
// the library can) of every object it holds, as text a planted value can be
// looked for in.
QString everythingIn(const QString& path) {
  QPDF pdf;
  pdf.setSuppressWarnings(true);
  pdf.processFile(path.toLocal8Bit().constData());
  QString all = QString::fromLatin1(fileBytes(path));
  // Starts from the trailer and every object qpdf lists, then walks a stack. Only direct children
  // are pushed, because every indirect object is already in the list; this also keeps reference
  // cycles from looping. Bytes are mapped as Latin-1, so every byte becomes one character.
  std::vector<QPDFObjectHandle> todo{pdf.getTrailer()};
  for (QPDFObjectHandle object : pdf.getAllObjects())
    todo.push_back(object);
  while (!todo.empty()) {
    QPDFObjectHandle object = todo.back();
    todo.pop_back();
    if (object.isString())
      all += QString::fromStdString(object.getUTF8Value()) + u'\n';
    if (object.isStream()) {
      std::shared_ptr<Buffer> data;
      try {
        // Generalized decoding undoes the common lossless filters. When it throws, the raw data is
        // used instead.
        data = object.getStreamData(qpdf_dl_generalized);
      } catch (const std::exception&) {
        data = object.getRawStreamData(); // a filter the library does not undo
      }
      all += QString::fromLatin1(reinterpret_cast<const char*>(data->getBuffer()),
                                 qsizetype(data->getSize()));
      // The stream's dictionary is walked too, so strings in its keys are found.
      todo.push_back(object.getDict());
    }
    if (object.isArray())
      for (int i = 0; i < object.getArrayNItems(); ++i)
        if (!object.getArrayItem(i).isIndirect())
          todo.push_back(object.getArrayItem(i));
    if (object.isDictionary())
      for (const std::string& key : object.getKeys())
        if (!object.getKey(key).isIndirect())
          todo.push_back(object.getKey(key));
  }
  return all;
}

struct Cleaned {
  QString copy;
  WriterOutcome outcome;
};

Cleaned cleanInto(const TempDir& dir, const QString& source, const CleanOptions& options = {}) {
  // The copy starts as an empty file, so a refused clean shows up as it staying empty.
  const QString copy =
      dir.write(QFileInfo(source).completeBaseName() + QStringLiteral("_clean.pdf"), QByteArray());
  return {copy, writeCleanPdf(source, copy, options)};
}

// A finding in an always-gone category fails the test unless its place is listed in the writer's
// keptOnPurpose.
void expectNothingThatGoes(const Cleaned& cleaned) {
  for (const Finding& finding : inspectFile(cleaned.copy).findings)
    EXPECT_FALSE(AlwaysGone.contains(finding.category) &&
                 !cleaned.outcome.keptOnPurpose.contains(finding.where))
        << "left in the copy: " << findingList({finding});
}

// For each fixture, planted values must be in the original's dump and absent from the copy's. The
// copy must have the same text, look the same and pass qpdf --check. A second clean of the copy
// must report exactly the same findings.
TEST(CleanPdf, EachCopyLosesWhatGoesAndShowsTheSamePages) {
  const struct {
    const char* fixture;
    QStringList planted; // values of the original that the copy must not hold
  } rows[] = {
      {"office.pdf", {QStringLiteral("Hanako Sato"), QStringLiteral("Taro Yamada")}},
      {"scripted.pdf",
       {QStringLiteral("Hanako Sato"), QStringLiteral("Editor"), QStringLiteral("Reviewer A"),
        QStringLiteral("DraftWriter"), QStringLiteral("collect.example"),
        QStringLiteral("track.example"), QStringLiteral("calc.exe"), QStringLiteral("hanako"),
        QStringLiteral("app.alert"), QStringLiteral("Orvo"), QStringLiteral("6f1c1d2e")}},
      {"@features.pdf",
       {QStringLiteral("Hanako Sato"), QStringLiteral("Reviewer A"),
        QStringLiteral("collect.example"), QStringLiteral("app.alert"), QStringLiteral("Payroll")}},
      {"@revised.pdf", {QStringLiteral("Hanako Sato"), QStringLiteral("Example Trading")}},
  };
  TempDir dir;
  for (const auto& row : rows) {
    const QString original = pdfFixture(QString::fromLatin1(row.fixture));
    SCOPED_TRACE(original.toStdString());
    const QString before = everythingIn(original);
    // Taken before writing, so check() proves the writer left the original's bytes and time alone.
    const Untouched untouched(original);
    const Cleaned cleaned = cleanInto(dir, original);
    ASSERT_TRUE(cleaned.outcome.ok()) << cleaned.outcome.error.en.toStdString();
    untouched.check();

    expectNothingThatGoes(cleaned);
    const QString after = everythingIn(cleaned.copy);
    for (const QString& value : row.planted) {
      EXPECT_TRUE(before.contains(value)) << "not planted: " << value.toStdString();
      EXPECT_FALSE(after.contains(value)) << "left in the copy: " << value.toStdString();
    }
    EXPECT_EQ(pageText(cleaned.copy), pageText(original));
    EXPECT_TRUE(drawn(cleaned.copy, dir) == drawn(original, dir)) << "the pages look different";
    int check = -1;
    run(QStringLiteral("qpdf"), {QStringLiteral("--check"), cleaned.copy}, &check);
    // qpdf --check exits with 0 only when it reports neither errors nor warnings.
    EXPECT_EQ(check, 0) << "qpdf --check found faults or warnings in the copy";

    const Cleaned again = cleanInto(dir, cleaned.copy);
    ASSERT_TRUE(again.outcome.ok());
    EXPECT_EQ(findingList(inspectFile(again.copy).findings),
              findingList(inspectFile(cleaned.copy).findings))
        << "a second clean found more to remove";
  }
}

// Two halves of the trailer's /ID, as hex.
QStringList idOf(const QString& path) {
  // Returns each string of the trailer's /ID array as the hex of its raw bytes. The list is empty
  // when there is no /ID array.
  QPDF pdf;
  pdf.setSuppressWarnings(true);
  pdf.processFile(path.toLocal8Bit().constData());
  QStringList halves;
  QPDFObjectHandle id = pdf.getTrailer().getKey("/ID");
  for (int i = 0; id.isArray() && i < id.getArrayNItems(); ++i)
    halves << QString::fromLatin1(
        QByteArray::fromStdString(id.getArrayItem(i).getStringValue()).toHex());
  return halves;
}

TEST(CleanPdf, TheCopyHasAFreshIdAndNoOlderRevision) {
  TempDir dir;
  const QString original = cleanFixture(QStringLiteral("scripted.pdf"));
  const Cleaned cleaned = cleanInto(dir, original);
  ASSERT_TRUE(cleaned.outcome.ok());
  const QStringList before = idOf(original);
  const QStringList after = idOf(cleaned.copy);
  ASSERT_EQ(before.size(), 2);
  ASSERT_EQ(after.size(), 2);
  // Neither half of the old ID may reappear. A single %%EOF means no incremental update was
  // appended after the rewrite.
  EXPECT_FALSE(after.contains(before[0]) || after.contains(before[1]))
      << after.join(u' ').toStdString();
  EXPECT_EQ(fileBytes(cleaned.copy).count("%%EOF"), 1);
}

// Keys the inspection does not report but that carry nothing a reader sees.
TEST(CleanPdf, ThePageLosesItsThumbnailAndEditingData) {
  TempDir dir;
  const Cleaned cleaned = cleanInto(dir, cleanFixture(QStringLiteral("scripted.pdf")));
  ASSERT_TRUE(cleaned.outcome.ok());
  QPDF pdf;
  pdf.processFile(cleaned.copy.toLocal8Bit().constData());
  QPDFObjectHandle page = pdf.getAllPages().at(0);
  for (const char* key : {"/Thumb", "/PieceInfo", "/LastModified", "/AA"})
    EXPECT_FALSE(page.hasKey(key)) << key;
  // The page's image is still in its resources, so only the editing keys went and not the content.
  EXPECT_TRUE(page.getKey("/Resources").getKey("/XObject").hasKey("/Im1"));
}

// Usage rights are signed over the original bytes: after a rewrite a reader
// would only report them broken.
TEST(CleanPdf, UsageRightsThatCannotHoldGo) {
  TempDir dir;
  const QString original = cleanFixture(QStringLiteral("scripted.pdf"));
  ASSERT_TRUE(everythingIn(original).contains(QStringLiteral("Usage rights 0042")));
  const Cleaned cleaned = cleanInto(dir, original);
  ASSERT_TRUE(cleaned.outcome.ok());
  EXPECT_FALSE(everythingIn(cleaned.copy).contains(QStringLiteral("Usage rights 0042")));
  QPDF pdf;
  pdf.processFile(cleaned.copy.toLocal8Bit().constData());
  // /Perms must be removed as a key, not left as an empty dictionary.
  EXPECT_FALSE(pdf.getRoot().hasKey("/Perms")) << "an empty /Perms was left";
}

// The annotations on the page of scripted.pdf: subtype and what a click does.
QStringList annotationsOf(const QString& path) {
  // Gives one line per annotation of the first page. The line is the subtype, then the action's /S
  // when /A is a dictionary, then " then more" when that action chains a /Next dictionary. For
  // example, a remote go-to link reads "/Link /GoToR".
  QPDF pdf;
  pdf.setSuppressWarnings(true);
  pdf.processFile(path.toLocal8Bit().constData());
  QStringList annotations;
  QPDFObjectHandle page = pdf.getAllPages().at(0);
  QPDFObjectHandle list = page.getKey("/Annots");
  for (int i = 0; list.isArray() && i < list.getArrayNItems(); ++i) {
    QPDFObjectHandle a = list.getArrayItem(i);
    QString line = QString::fromStdString(a.getKey("/Subtype").getName());
    if (a.getKey("/A").isDictionary())
      line += u' ' + QString::fromStdString(a.getKey("/A").getKey("/S").getName());
    if (a.getKey("/A").getKey("/Next").isDictionary())
      line += QStringLiteral(" then more");
    annotations << line;
  }
  return annotations;
}

TEST(CleanPdf, LinksKeepTheirPlaceAndLoseWhatRunsUnseen) {
  TempDir dir;
  const QString original = cleanFixture(QStringLiteral("scripted.pdf"));
  const QStringList all{QStringLiteral("/Text"),     QStringLiteral("/Link"),
                        QStringLiteral("/Link"),     QStringLiteral("/Link /GoToR"),
                        QStringLiteral("/Popup"),    QStringLiteral("/FileAttachment"),
                        QStringLiteral("/Link /URI")};
  // By default all seven annotations stay, in order, and no action keeps a /Next chain.
  EXPECT_EQ(annotationsOf(cleanInto(dir, original).copy), all);

  CleanOptions asked;
  asked.removeLinks = true;
  asked.removeAttachments = true;
  QStringList withoutLinks = all;
  // With both options set, the fourth annotation stays a link but loses its action, the file
  // attachment goes, and the last link keeps its URI action.
  withoutLinks[3] = QStringLiteral("/Link");
  withoutLinks.removeAt(5);
  TempDir other;
  const Cleaned cleaned = cleanInto(other, original, asked);
  EXPECT_EQ(annotationsOf(cleaned.copy), withoutLinks);
  // The text annotation's content survives the removal of links and attachments.
  EXPECT_TRUE(everythingIn(cleaned.copy).contains(QStringLiteral("Check this figure")));
}

TEST(CleanPdf, AttachmentsGoOnlyWhenAsked) {
  const QString original = cleanFixture(QStringLiteral("scripted.pdf"));
  // Each setting gets a fresh folder. The two attachments' contents must be in the copy exactly
  // when removal was not asked for. When they are kept, the inspection must find them as two
  // embedded files.
  for (const bool asked : {false, true}) {
    TempDir dir;
    CleanOptions options;
    options.removeAttachments = asked;
    const Cleaned cleaned = cleanInto(dir, original, options);
    ASSERT_TRUE(cleaned.outcome.ok());
    const QString all = everythingIn(cleaned.copy);
    for (const char* content : {"secret notes", "budget figures"})
      EXPECT_EQ(all.contains(QString::fromLatin1(content)), !asked) << content << asked;
    int attachments = 0;
    for (const Finding& finding : inspectFile(cleaned.copy).findings)
      attachments += finding.category == C::Embedded;
    EXPECT_EQ(attachments, asked ? 0 : 2);
  }
}

TEST(CleanPdf, SignatureFieldsStayAndAreNamedAsKeptOnPurpose) {
  TempDir dir;
  const Cleaned cleaned = cleanInto(dir, pdfFixture(QStringLiteral("@features.pdf")));
  ASSERT_TRUE(cleaned.outcome.ok());
  // The signature field stays in the copy and is named as kept on purpose. The form value holding
  // "Taro" must also still be found.
  EXPECT_TRUE(cleaned.outcome.keptOnPurpose.contains(QStringLiteral("/AcroForm field approval")));
  bool signature = false;
  bool formValue = false;
  for (const Finding& finding : inspectFile(cleaned.copy).findings) {
    signature |= finding.category == C::Signature;
    formValue |= finding.category == C::Form && finding.value.contains(QStringLiteral("Taro"));
  }
  EXPECT_TRUE(signature && formValue);
}

TEST(CleanPdf, RefusesWhatItCannotRewrite) {
  TempDir dir;
  const QString text = dir.write(QStringLiteral("text.pdf"), QByteArray("no PDF at all\n"));
  // A password-protected PDF, a restricted one, plain text with a .pdf name and a missing path
  // must each fail with a Japanese message. The empty copy made beforehand must stay empty.
  for (const QString& source :
       {pdfFixture(QStringLiteral("@password.pdf")), pdfFixture(QStringLiteral("@restricted.pdf")),
        text, dir.file(QStringLiteral("missing.pdf"))}) {
    const Cleaned cleaned = cleanInto(dir, source);
    EXPECT_FALSE(cleaned.outcome.ok()) << source.toStdString();
    EXPECT_FALSE(cleaned.outcome.error.ja.isEmpty());
    EXPECT_TRUE(fileBytes(cleaned.copy).isEmpty()) << source.toStdString();
  }
}

} // namespace

namespace {

// Returns the catalog's /Metadata stream decoded, or an empty array when the catalog has none.
QByteArray catalogXmp(const QString& path) {
  QPDF pdf;
  pdf.setSuppressWarnings(true);
  pdf.processFile(path.toLocal8Bit().constData());
  QPDFObjectHandle metadata = pdf.getRoot().getKey("/Metadata");
  if (!metadata.isStream())
    return QByteArray();
  const auto data = metadata.getStreamData();
  return QByteArray(reinterpret_cast<const char*>(data->getBuffer()), qsizetype(data->getSize()));
}

// LibreOffice wrote office.pdf as PDF/A-2b: the copy still says so, and its
// XMP says nothing more.
TEST(CleanPdf, AnArchivalPdfKeepsItsClaimAlone) {
  TempDir dir;
  const QString original = cleanFixture(QStringLiteral("office.pdf"));
  ASSERT_TRUE(catalogXmp(original).contains("Hanako Sato"));
  const Cleaned cleaned = cleanInto(dir, original);
  ASSERT_TRUE(cleaned.outcome.ok());
  const QByteArray xmp = catalogXmp(cleaned.copy);
  EXPECT_TRUE(xmp.contains("<pdfaid:part>2</pdfaid:part>")) << xmp.toStdString();
  EXPECT_TRUE(xmp.contains("<pdfaid:conformance>B</pdfaid:conformance>"));
  EXPECT_TRUE(xmp.startsWith("<?xpacket begin=\"\xEF\xBB\xBF\""));
  // Of the XMP only the PDF/A identification is left: no author, creator tool, Dublin Core, XMP
  // basic or producer property.
  for (const char* gone : {"Hanako", "Writer", "dc:", "xmp:", "pdf:Producer"})
    EXPECT_FALSE(xmp.contains(gone)) << gone;
  // A copy of features.pdf has no catalog XMP at all.
  EXPECT_TRUE(
      catalogXmp(cleanInto(dir, pdfFixture(QStringLiteral("@features.pdf"))).copy).isEmpty());
}

} // namespace
