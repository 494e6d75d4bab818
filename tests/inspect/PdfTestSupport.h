#pragma once

#include "PdfInfoPath.h"
#include "PdfReader.h"
#include "PdfWriter.h"
#include "ReportFailure.h"
#include "ReportValues.h"
#include "TempDir.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>

// The document most tests read: a full-width title, creator and producer,
// and dates stored with zones on both sides of UTC.
inline QByteArray samplePdf() {
  using PdfWriter::text;
  return PdfWriter::document({
      {"Title", text(u"ＡＢＣ１２３"_qs)},
      {"Subject", text(u"四半期報告"_qs)},
      {"Author", text(u"Ann Lee"_qs)},
      {"Keywords", text(u"plan, draft"_qs)},
      {"Creator", text(u"Word"_qs)},
      {"Producer", text(u"Acrobat"_qs)},
      {"CreationDate", "(D:20240305090507+09'00')"},
      {"ModDate", "(D:20240306101112-05'00')"},
  });
}

// pdfinfo from PATH; the tests need the real one.
inline QString realPdfInfo() {
  const QString path = pdfInfoPath(QString());
  EXPECT_FALSE(path.isEmpty()) << "pdfinfo (poppler-utils) is not on PATH; run scripts/deps";
  return path;
}

// The text of the failure the read ends with; empty when it ends normally.
inline QString failureOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const ReportFailure& failure) {
    return failure.text();
  }
  return QString();
}

// A copy of the file encrypted with a user password, made by qpdf.
inline QString encryptedCopy(const QString& plain, const QString& encrypted) {
  QProcess qpdf;
  qpdf.start(QStringLiteral("qpdf"),
             {QStringLiteral("--encrypt"), QStringLiteral("secret"), QStringLiteral("owner"),
              QStringLiteral("256"), QStringLiteral("--"), plain, encrypted});
  EXPECT_TRUE(qpdf.waitForFinished(20000) && qpdf.exitCode() == 0)
      << "qpdf failed or is missing; run scripts/deps: " << qpdf.errorString().toStdString();
  return encrypted;
}
