#include "findings/FindInLegacyOffice.h"
#include "CompoundFileWriter.h"
#include "FindingRows.h"
#include "LittleEndianBytes.h"
#include "PropertySetWriter.h"

// A Word 97 document and Excel workbooks written by LibreOffice
// (tests/data/make-legacy-fixtures.sh, make-office-fixtures.sh), and a Word
// document written here from the published format for what LibreOffice
// does not write: the saved-by list and a macro storage.
namespace {

using C = FindingCategory;

// Word's file information block with one table's place in the table stream.
QByteArray wordDocumentStream(uint32_t tableIndex, uint32_t tableSize) {
  QByteArray fib = le16(0xA5EC) + QByteArray(8, '\0') + le16(0x0200) + QByteArray(20, '\0');
  fib += le16(14) + QByteArray(28, '\0') + le16(22) + QByteArray(88, '\0') + le16(93);
  for (uint32_t i = 0; i < 93; ++i)
    fib += i == tableIndex ? le32(0) + le32(tableSize) : le32(0) + le32(0);
  return fib;
}

QByteArray savedByTable(const QStringList& strings) {
  QByteArray table = le16(0xFFFF) + le16(uint16_t(strings.size())) + le16(0);
  for (const QString& s : strings) {
    QByteArray units = utf16z(s);
    units.chop(2);
    table += le16(uint16_t(s.size())) + units;
  }
  return table;
}

QByteArray savedByDocument() {
  const QByteArray table = savedByTable(
      {QStringLiteral("Hanako Sato"), QStringLiteral("C:\\Users\\hanako\\Documents\\plan.doc"),
       QStringLiteral("Jiro Suzuki"), QStringLiteral("\\\\fileserver\\hr\\plan.doc")});
  return CompoundFileWriter()
      .addStream(QStringLiteral("WordDocument"), wordDocumentStream(71, uint32_t(table.size())))
      .addStream(QStringLiteral("1Table"), table)
      .addStorage(QStringLiteral("Macros"))
      .build();
}

QByteArray record(uint16_t versionAndInstance, uint16_t type, const QByteArray& body) {
  return le16(versionAndInstance) + le16(type) + le32(uint32_t(body.size())) + body;
}

// A presentation whose document container says that it holds a VBA project.
QByteArray macroPresentation() {
  const QByteArray vbaInfoAtom = record(0x0002, 0x0400, le32(1) + le32(1) + le32(2));
  const QByteArray document = record(0x000F, 0x03E8, record(0x000F, 0x03FF, vbaInfoAtom));
  return CompoundFileWriter().addStream(QStringLiteral("PowerPoint Document"), document).build();
}

// Word keeps the hyperlink base as a user-defined blob of UTF-16 text.
QByteArray linkBaseDocument() {
  const QByteArray base = utf16z(QStringLiteral("\\\\fileserver\\finance\\"));
  const QByteArray docSummary = PropertySetWriter()
                                    .section(Fmtid::DocSummary)
                                    .section(Fmtid::UserDefined)
                                    .dictionary({{2, "_PID_LINKBASE"}})
                                    .raw(2, 65, le32(uint32_t(base.size())) + base)
                                    .stream();
  return CompoundFileWriter()
      .addStream(QStringLiteral("\005DocumentSummaryInformation"), docSummary)
      .build();
}

QList<Finding> inspect(const char* fixture) {
  QList<Finding> findings;
  if (qstrcmp(fixture, "saved-by.doc") == 0)
    findInLegacyOfficeBytes(savedByDocument(), findings);
  else if (qstrcmp(fixture, "link-base.doc") == 0)
    findInLegacyOfficeBytes(linkBaseDocument(), findings);
  else if (qstrcmp(fixture, "macros.ppt") == 0)
    findInLegacyOfficeBytes(macroPresentation(), findings);
  else if (qstrcmp(fixture, "sample.xls") == 0)
    findInLegacyOffice(fixturePath("office", fixture), findings);
  else
    findInLegacyOffice(fixturePath("legacy", fixture), findings);
  return findings;
}

TEST(FindInLegacyOffice, EachKindIsFoundInItsFixture) {
  const FindingRow rows[] = {
      {"review.doc", C::Property, "Hanako Sato", "SummaryInformation 4"},
      {"review.doc", C::Property, "Jiro Suzuki", "SummaryInformation 8"},
      {"review.doc", C::Revision, "12", "SummaryInformation 9"},
      {"review.doc", C::Revision, "2:15:00", "SummaryInformation 10"},
      {"review.doc", C::Revision, "2024-04-01 08:30:00 UTC", "SummaryInformation 11"},
      {"review.doc", C::CustomData, "Client: Example Trading", "user-defined Client"},
      {"review.doc", C::CustomData, "Manager: Keiko Ito", "user-defined Manager"},
      {"review.doc", C::Comment, "Taro Yamada", "GrpXstAtnOwners", 1},
      {"review.doc", C::Revision, "Keiko Ito", "SttbfRMark", 1},
      // Word's placeholder first author names no one.
      {"review.doc", C::Revision, "Unknown", "SttbfRMark", 0, true},
      {"review.doc", C::Macro, "", "", 0, true},
      {"review.doc", C::Unreadable, "", "", 0, true},
      {"sample.xls", C::CustomData, "Company: 株式会社サンプル", "user-defined Company"},
      {"sample.xls", C::Property, "山田 太郎", "SummaryInformation 4"},
      {"notes.xls", C::Comment, "Taro Yamada", "Workbook NOTE", 2},
      {"notes.xls", C::Comment, "Keiko Ito", "Workbook NOTE", 1},
      {"notes.xls", C::Unreadable, "", "", 0, true},
      {"sample.xls", C::Comment, "", "", 0, true},
      {"saved-by.doc", C::Path, "Hanako Sato: C:\\Users\\hanako\\Documents\\plan.doc",
       "SttbSavedBy"},
      {"saved-by.doc", C::Path, "Jiro Suzuki: \\\\fileserver\\hr\\plan.doc", "SttbSavedBy"},
      {"saved-by.doc", C::Macro, "Macros", "Macros"},
      {"deck.ppt", C::Hidden, "1", "PowerPoint Document", 1},
      {"deck.ppt", C::Notes, "Say the price is negotiable", "PowerPoint Document"},
      {"deck.ppt", C::Notes, "Do not show this slide", "PowerPoint Document"},
      // The notes master's fields ("*") say nothing.
      {"deck.ppt", C::Notes, "*", "", 0, true},
      {"deck.ppt", C::Macro, "", "", 0, true},
      {"macros.ppt", C::Macro, "VBA", "PowerPoint Document"},
      {"link-base.doc", C::Path, "\\\\fileserver\\finance\\",
       "DocumentSummaryInformation user-defined _PID_LINKBASE"},
      {"missing.doc", C::Unreadable, "could not be read: ", "file"},
  };
  for (const FindingRow& row : rows)
    expectRow(inspect(row.fixture), row);
}

TEST(FindInLegacyOffice, AFileThatIsNoCompoundFileIsReportedUnreadable) {
  QList<Finding> findings;
  findInLegacyOfficeBytes("plain text named .doc", findings);
  expectRow(findings, {"text", C::Unreadable, "could not be read: ", "file"});
  // A table stream that the block points past.
  findings.clear();
  findInLegacyOfficeBytes(
      CompoundFileWriter()
          .addStream(QStringLiteral("WordDocument"), wordDocumentStream(71, 400))
          .addStream(QStringLiteral("1Table"), QByteArray(10, '\0'))
          .build(),
      findings);
  expectRow(findings, {"short table", C::Unreadable, "could not be read: ", "WordDocument"});
}

} // namespace
