// The office opens every clean copy, and what it shows is the original's
// content with the tracked changes accepted.
#include "WriteCleanOoxml.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString testData(const QString& name) {
  return QStringLiteral(TESSALY_TEST_DATA) + u'/' + name;
}

QString readText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return QStringLiteral("<no %1>").arg(path);
  QString text = QString::fromUtf8(file.readAll());
  text.remove(QChar(0xfeff));
  return text.trimmed();
}

// Runs a program to its end; the reason when it failed.
QString run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(240'000)) {
    process.kill();
    process.waitForFinished();
    return program + QStringLiteral(" did not finish");
  }
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0
             ? QString()
             : program + QStringLiteral(" failed: ") +
                   QString::fromLocal8Bit(process.readAllStandardError());
}

// Converts files in one office run of its own (a private profile, never the
// user's office).
QString convert(const QStringList& files, const QString& format, const QString& outDir) {
  const QString profile = QStringLiteral(TESSALY_TEST_CACHE) + QStringLiteral("/clean-office");
  QDir().mkpath(profile);
  return run(QStringLiteral("soffice"),
             QStringList{QStringLiteral("--headless"), QStringLiteral("--invisible"),
                         QStringLiteral("--norestore"), QStringLiteral("--nolockcheck"),
                         QStringLiteral("-env:UserInstallation=file://") + profile,
                         QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"),
                         outDir} +
                 files);
}

TEST(OoxmlOffice, OpensEveryCopyWithTheContentAndChangesAccepted) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  CleanOptions asked;
  asked.removeHidden = asked.removeNotes = true;
  struct Copy {
    const char* fixture;
    const char* name;
    CleanOptions options;
  };
  const Copy copies[] = {{"carrying.docx", "document.docx", {}},
                         {"carrying.xlsx", "workbook.xlsx", {}},
                         {"carrying.pptx", "slides.pptx", {}},
                         {"carrying.docx", "document-asked.docx", asked},
                         {"carrying.xlsx", "workbook-asked.xlsx", asked},
                         {"carrying.pptx", "slides-asked.pptx", asked}};
  for (const Copy& copy : copies) {
    const QString target = dir.filePath(QString::fromUtf8(copy.name));
    QFile(target).open(QIODevice::WriteOnly);
    const WriterOutcome outcome =
        writeCleanOoxml(testData(QStringLiteral("inspect/") + QString::fromUtf8(copy.fixture)),
                        target, copy.options);
    ASSERT_TRUE(outcome.ok()) << outcome.error.en.toStdString();
  }
  const QString out = dir.filePath(QStringLiteral("out"));
  const auto path = [&](const char* name) { return dir.filePath(QString::fromUtf8(name)); };
  ASSERT_EQ(convert({path("document.docx"), path("document-asked.docx")},
                    QStringLiteral("txt:Text"), out),
            QString());
  ASSERT_EQ(
      convert({path("workbook.xlsx"), path("workbook-asked.xlsx")}, QStringLiteral("csv"), out),
      QString());
  // Hidden slides are printed too, so that the copy shows whether it kept them.
  ASSERT_EQ(convert({path("slides.pptx"), path("slides-asked.pptx")},
                    QStringLiteral("pdf:impress_pdf_Export:{\"ExportHiddenSlides\":{\"type\":"
                                   "\"boolean\",\"value\":\"true\"}}"),
                    out),
            QString());
  for (const char* slides : {"slides", "slides-asked"})
    ASSERT_EQ(run(QStringLiteral("pdftotext"),
                  {out + u'/' + QString::fromUtf8(slides) + QStringLiteral(".pdf"),
                   out + u'/' + QString::fromUtf8(slides) + QStringLiteral(".txt")}),
              QString());

  struct Expected {
    const char* file;
    const char* text;
  };
  // The original shows "Visible addedOld price 100 text": the deletion is
  // accepted in the copy. Hidden text, the hidden sheet's row and the hidden
  // slide go only when asked.
  const Expected expected[] = {
      {"document.txt", "Visible added text\nShown salary 9000"},
      {"document-asked.txt", "Visible added text\nShown"},
      {"workbook.csv", "1\n2"},
      {"workbook-asked.csv", "1"},
      {"slides.txt", "Slide one\n\n\fOld slide"},
      {"slides-asked.txt", "Slide one"},
  };
  for (const Expected& e : expected)
    EXPECT_EQ(readText(out + u'/' + QString::fromUtf8(e.file)).toStdString(), e.text) << e.file;
}

} // namespace
