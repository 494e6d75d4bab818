#include "findings/FindInPdf.h"
#include "FindingRows.h"
#include "findings/pdf/PdfRevisions.h"

#include <QFile>

// Real PDFs written by tests/data/make-pdf-fixtures.sh, through the real
// PDF library.
namespace {

using C = FindingCategory;

QList<Finding> inspect(const char* fixture) {
  QList<Finding> findings;
  findInPdf(fixturePath("pdf", fixture), findings);
  return findings;
}

TEST(FindInPdf, EachKindIsFoundInItsFixture) {
  const FindingRow rows[] = {
      {"revised.pdf", C::Revision, "", "revision ends", 1},
      {"revised.pdf", C::Revision, "Hanako Sato", "revision 1 of 2 /Info /Author"},
      {"revised.pdf", C::Revision, "Example Trading", "revision 1 of 2 /Info /Company"},
      {"revised.pdf", C::Revision, "Salary of Mr. Tanaka: 9,000,000 yen",
       "revision 1 of 2 page text", 1},
      {"revised.pdf", C::Revision, "Quarterly report", "", 0, true},
      {"revised.pdf", C::Property, "Editor", "/Info /Author"},
      // Exported by the office: its subset fonts give their text only through ToUnicode maps.
      {"japanese-revised.pdf", C::Revision, "田中様の給与：九百万円", "revision 1 of 2 page text",
       1},
      {"japanese-revised.pdf", C::Revision, "四半期報告", "", 0, true},
      {"restricted.pdf", C::Property, "Editor", "/Info /Author"},
      {"restricted.pdf", C::Unreadable, "", "", 0, true},
      {"features.pdf", C::Property, "Hanako Sato", "/Info /Author"},
      {"features.pdf", C::Property, "DraftWriter", "/Info /Creator"},
      {"features.pdf", C::Property, "PDF Maker 2", "/Info /Producer"},
      {"features.pdf", C::CustomData, "Payroll", "/Info /Department"},
      {"features.pdf", C::Property, "DraftWriter 3.1", "/Metadata xmp:CreatorTool"},
      // The same author in the XMP as in /Info is no second finding.
      {"features.pdf", C::Property, "", "/Metadata dc:creator", 0, true},
      {"features.pdf", C::Identifier, "uuid:6f1c1d2e-0001", "/Metadata xmpMM:DocumentID"},
      {"features.pdf", C::Identifier, "uuid:6f1c1d2e-0002", "/Metadata xmpMM:InstanceID"},
      {"features.pdf", C::Revision,
       "created DraftWriter 3.1 2024-01-01T10:00:00+09:00; saved 2024-01-02T11:00:00+09:00",
       "xmpMM:History", 2},
      {"features.pdf", C::Comment, "Reviewer A", "/Annots", 2},
      {"features.pdf", C::Comment, "Reviewer B", "/Annots", 1},
      {"features.pdf", C::Embedded, "budget.xlsx (11 bytes)", "page 1 /Annots"},
      {"features.pdf", C::Embedded, "notes.txt (12 bytes)", "/Names /EmbeddedFiles notes.txt"},
      {"features.pdf", C::Macro, "/JavaScript this.submitForm('https://collect.example/form');",
       "/OpenAction"},
      {"features.pdf", C::Macro, "/JavaScript app.alert('hello');", "/Names /JavaScript init"},
      // A link shows where it goes: no finding.
      {"features.pdf", C::Macro, "https://www.example.com/", "", 0, true},
      {"features.pdf", C::Form, "employee = Taro Yamada", "/AcroForm field employee"},
      {"features.pdf", C::Signature,
       "Name: Jiro Suzuki; Reason: Approved; Location: Osaka office; M: D:20240102030405+09'00'",
       "/AcroForm field approval"},
      {"features.pdf", C::Signature, "bytes after byte 300", "approval /ByteRange"},
      {"features.pdf", C::Revision, "", "revision ends", 0, true},
      {"features.pdf", C::Unreadable, "", "", 0, true},
      {"password.pdf", C::Unreadable, "could not be read: encrypted with a password", "file"},
      {"damaged.pdf", C::Unreadable, "could not be read: ", "file"},
      {"missing.pdf", C::Unreadable, "could not be read: ", "file"},
  };
  for (const FindingRow& row : rows)
    expectRow(inspect(row.fixture), row);
}

TEST(FindInPdf, AFileWithNothingUnseenGivesNoFinding) {
  const QList<Finding> findings = inspect("plain.pdf");
  EXPECT_TRUE(findings.isEmpty()) << listed(findings);
}

TEST(FindInPdf, AnOlderRevisionWithOffsetsSlightlyWrongIsStillRead) {
  QFile file(fixturePath("pdf", "revised.pdf"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // One byte less in the header's comment moves every object from where
  // the cross-reference sections say it starts.
  const QByteArray shifted = file.readAll().remove(10, 1);
  QList<Finding> findings;
  findInPdfBytes(shifted, findings);
  expectRow(findings,
            {"shifted", FindingCategory::Revision, "Hanako Sato", "revision 1 of 2 /Info /Author"});
  expectRow(findings, {"shifted", FindingCategory::Unreadable, "", "", 0, true});
}

TEST(FindInPdf, TheLibraryWritesNothingOfItsOwnToTheOutput) {
  // A damaged form (kept from fuzzing) whose fields the library warns about
  // even where the document's warnings are suppressed.
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  QList<Finding> findings;
  findInPdf(fixturePath("pdf", "direct-field.pdf"), findings);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(FindInPdf, RevisionsEndAtEachEndOfFileThatAStartxrefLeadsTo) {
  struct Row {
    const char* name;
    QByteArray pdf;
    QList<qsizetype> ends;
  };
  const Row rows[] = {
      {"one", "%PDF-1.7\nxref\nstartxref\n9\n%%EOF\n", {32}},
      {"updated", "%PDF-1.7\nxref\nstartxref\n9\n%%EOF\nxref\nstartxref\n34\n%%EOF", {32, 55}},
      // A linearized file's first-page section ends with startxref 0.
      {"linearized", "%PDF-1.7\nxref\nstartxref\n0\n%%EOF\r\nxref\nstartxref\n9\n%%EOF\r\n", {57}},
      {"no startxref", "%PDF-1.7\n%%EOF\nxref\nstartxref\n15\n%%EOF\n", {39}},
      // An end of file that repeats the one before it has no startxref of its own.
      {"repeated end", "%PDF-1.7\nxref\nstartxref\n9\n%%EOF\n%%EOF\n", {32}},
      {"startxref past its end", "%PDF-1.7\nstartxref\n900\n%%EOF\n", {}},
  };
  for (const Row& row : rows)
    EXPECT_EQ(revisionEnds(row.pdf), row.ends) << row.name;
}

TEST(FindInPdf, AStreamThatUnpacksPastTheLimitIsRefusedNotRead) {
  // 8 MB of zeros, twice the limit, pack into about 8 KB.
  const QByteArray packed = qCompress(QByteArray(8 * 1024 * 1024, '\0'), 9).mid(4);
  const QByteArray pdf = "%PDF-1.7\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R /Metadata 3 0 R >>\n"
                         "endobj\n2 0 obj\n<< /Type /Pages /Kids [] /Count 0 >>\nendobj\n"
                         "3 0 obj\n<< /Type /Metadata /Subtype /XML /Filter /FlateDecode /Length " +
                         QByteArray::number(packed.size()) + " >>\nstream\n" + packed +
                         "\nendstream\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n";
  QList<Finding> findings;
  findInPdfBytes(pdf, findings);
  expectRow(findings, {"packed metadata", FindingCategory::Unreadable,
                       "could not be read: stream larger than the reader's limit", "/Metadata"});
}

} // namespace
