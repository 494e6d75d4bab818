#include "PdfTestSupport.h"
#include "QtPrinters.h"
#include "RecordingUserPort.h"
#include "ReportLabels.h"
#include "ReportValuesList.h"
#include "TDropSettings.h"
#include "pdf/PdfInfoReader.h"
#include "pdf/PdfLibraryReader.h"

#include <gtest/gtest.h>

// Real files through the real pdfinfo and the real PDF library.
namespace {

class PdfReadersTest : public ::testing::Test {
protected:
  TempDir dir;
  TDropSettings settings;
  RecordingUserPort user;
  PdfInfoReader pdfInfo{realPdfInfo(), settings, user};
  PdfLibraryReader library{settings};

  void SetUp() override { settings.LangNum = 1; }
};

TEST_F(PdfReadersTest, BothSourcesFillTheirValues) {
  using PdfWriter::text;
  struct Row {
    const char* name;
    QByteArray pdf;
    QStringList byPdfInfo;
    QStringList byLibrary;
  };
  // title, subject, keywords, author, version, program, created, modified
  const Row rows[] = {
      {"sample",
       samplePdf(),
       {u"ABC123"_qs, u"四半期報告"_qs, u""_qs, u"Ann Lee"_qs, u"PDF-1.7"_qs, u"Word/Acrobat"_qs,
        u"2024/03/05 09:05:07"_qs, u"2024/03/06 10:11:12"_qs},
       {u"ＡＢＣ１２３"_qs, u"四半期報告"_qs, u"plan, draft"_qs, u"Ann Lee"_qs,
        u"PDF Version1.7"_qs, u"Word/Acrobat"_qs, u"2024/03/05 09:05:07"_qs,
        u"2024/03/06 10:11:12"_qs}},
      {"producer alone, older version",
       PdfWriter::document({{"Producer", text(u"Acrobat"_qs)}}, 1, "1.4"),
       {u""_qs, u""_qs, u""_qs, u""_qs, u"PDF-1.4"_qs, u"Acrobat"_qs, u""_qs, u""_qs},
       {u""_qs, u""_qs, u""_qs, u""_qs, u"PDF Version1.4"_qs, u"/Acrobat"_qs, u""_qs, u""_qs}},
      {"creator alone, utc and unreadable dates",
       PdfWriter::document({{"Creator", text(u"Ｗｏｒｄ"_qs)},
                            {"CreationDate", "(D:20231231235959Z)"},
                            {"ModDate", text(u"yesterday"_qs)}}),
       {u""_qs, u""_qs, u""_qs, u""_qs, u"PDF-1.7"_qs, u"Word"_qs, u"2023/12/31 23:59:59"_qs,
        u""_qs},
       {u""_qs, u""_qs, u""_qs, u""_qs, u"PDF Version1.7"_qs, u"Ｗｏｒｄ/"_qs,
        u"2023/12/31 23:59:59"_qs, u""_qs}},
      {"strings holding lines that look like other keys",
       PdfWriter::document({{"Title", text(u"Plan\nPDF version: 9.9"_qs)},
                            {"Author", text(u"Ann Lee"_qs)},
                            {"Producer", text(u"Acrobat\nAuthor: nobody"_qs)}}),
       {u"Plan\nPDF version: 9.9"_qs, u""_qs, u""_qs, u"Ann Lee"_qs, u"PDF-1.7"_qs,
        u"Acrobat\nAuthor: nobody"_qs, u""_qs, u""_qs},
       {u"Plan\nPDF version: 9.9"_qs, u""_qs, u""_qs, u"Ann Lee"_qs, u"PDF Version1.7"_qs,
        u"/Acrobat\nAuthor: nobody"_qs, u""_qs, u""_qs}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const QString file = dir.write(QStringLiteral("doc.pdf"), row.pdf);
    for (PdfReader* reader :
         {static_cast<PdfReader*>(&pdfInfo), static_cast<PdfReader*>(&library)}) {
      ReportValues v;
      reader->read(file, v);
      const QStringList got{v.TitleStr,
                            v.hyoudaiStr,
                            v.tagStr,
                            v.sakuseisyaStr,
                            v.versionbangouStr,
                            v.programumeiStr,
                            v.contentssakuseidateStr,
                            v.zenkaihozondateStr};
      EXPECT_EQ(got, reader == &pdfInfo ? row.byPdfInfo : row.byLibrary);
      // Neither source knows these.
      EXPECT_TRUE(v.bunruikoumokuStr.isEmpty() && v.commentStr.isEmpty() &&
                  v.zenkaihozonsyaStr.isEmpty() && v.kaiteibangouStr.isEmpty() &&
                  v.kaisyaStr.isEmpty() && v.managerStr.isEmpty());
    }
  }
}

TEST_F(PdfReadersTest, UnreadableFilesEndTheRunWithTheReadersReason) {
  struct Row {
    const char* name;
    QString file;
    const char* reason; // in the reason line of both sources
  };
  const QString plain = dir.write(QStringLiteral("plain.pdf"), samplePdf());
  const Row rows[] = {
      {"user password", encryptedCopy(plain, dir.file(QStringLiteral("locked.pdf"))),
       "Incorrect password"},
      {"not a pdf", dir.write(QStringLiteral("notes.pdf"), "just some notes\n"), "xref"},
      {"cut short", dir.write(QStringLiteral("cut.pdf"), samplePdf().left(300)), "xref"},
      {"empty", dir.write(QStringLiteral("empty.pdf"), QByteArray()), ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (PdfReader* reader :
         {static_cast<PdfReader*>(&pdfInfo), static_cast<PdfReader*>(&library)}) {
      ReportValues values;
      const QString failure = failureOf([&] { reader->read(row.file, values); });
      const QString head = ReportLabels::readFailed(1, row.file) + u'\n';
      ASSERT_TRUE(failure.startsWith(head)) << failure.toStdString();
      const QString reason = failure.mid(head.size());
      EXPECT_FALSE(reason.isEmpty());
      EXPECT_TRUE(reason.contains(QLatin1StringView(row.reason))) << reason.toStdString();
      EXPECT_EQ(valuesList(values), valuesList(ReportValues{}));
    }
  }
}

TEST_F(PdfReadersTest, OwnerPasswordAloneDoesNotStopReading) {
  const QString plain = dir.write(QStringLiteral("plain.pdf"), samplePdf());
  QProcess qpdf;
  qpdf.start(QStringLiteral("qpdf"),
             {QStringLiteral("--encrypt"), QString(), QStringLiteral("owner"),
              QStringLiteral("256"), QStringLiteral("--"), plain,
              dir.file(QStringLiteral("o.pdf"))});
  ASSERT_TRUE(qpdf.waitForFinished(20000) && qpdf.exitCode() == 0);
  for (PdfReader* reader : {static_cast<PdfReader*>(&pdfInfo), static_cast<PdfReader*>(&library)}) {
    ReportValues values;
    reader->read(dir.file(QStringLiteral("o.pdf")), values);
    EXPECT_EQ(values.sakuseisyaStr, u"Ann Lee"_qs);
  }
}

TEST_F(PdfReadersTest, PathsAreHandedOverAsTheyAre) {
  const QString names[] = {
      u"with spaces and 'single' \"double\" quotes.pdf"_qs,
      u"-h leading dash.pdf"_qs,
      u"報告書　２０２４年.pdf"_qs,
      u"$(echo x) `x` ;|&*.pdf"_qs,
  };
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const QString file = dir.write(u"sub dir/"_qs + name, samplePdf());
    for (PdfReader* reader :
         {static_cast<PdfReader*>(&pdfInfo), static_cast<PdfReader*>(&library)}) {
      ReportValues values;
      reader->read(file, values);
      EXPECT_EQ(values.sakuseisyaStr, u"Ann Lee"_qs);
    }
  }
}

} // namespace
