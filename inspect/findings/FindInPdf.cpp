/*
 * Opens a PDF with qpdf, from a path or from memory, and runs each part reader in turn on the one
 * parsed document, appending to the caller's list. Failing to open gives a single Unreadable
 * finding for the whole file. A failure inside one reader gives an Unreadable finding named after
 * its part, and the readers after it still run.
 */
#include "FindInPdf.h"

#include "FindingBuilder.h"
#include "pdf/PdfData.h"
#include "pdf/PdfParts.h"
#include "pdf/PdfRevisions.h"
#include "pdf/PdfXmp.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>

#include <QFile>

#include <exception>

namespace {

const QString WholeFile = QStringLiteral("file");

// Each part on its own: a damaged annotation must not hide the attachments.
template <typename Step> void guarded(const QString& where, QList<Finding>& findings, Step step) {
  try {
    step();
  } catch (const std::exception& e) {
    findings.append(unreadableFinding(QString::fromStdString(e.what()), where));
  } catch (...) {
    findings.append(unreadableFinding(QStringLiteral("unexpected error"), where));
  }
}

// A missing or wrong password becomes a plain reason instead of qpdf's own message.
QString openFailure(const QPDFExc& e) {
  if (e.getErrorCode() == qpdf_e_password)
    return QStringLiteral("encrypted with a password");
  return QString::fromStdString(e.what());
}

} // namespace

void findInPdf(const QString& path, QList<Finding>& findings) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    findings.append(unreadableFinding(file.errorString(), WholeFile));
    return;
  }
  // Checked on the file's size before readAll, so an oversized file is never loaded; shifting
  // right by 20 divides by 1,048,576, so the message states whole megabytes, rounded down.
  if (file.size() > PdfLimits::FileBytes) {
    findings.append(unreadableFinding(
        QStringLiteral("larger than %1 MB").arg(PdfLimits::FileBytes >> 20), WholeFile));
    return;
  }
  findInPdfBytes(file.readAll(), findings);
}

void findInPdfBytes(const QByteArray& data, QList<Finding>& findings) {
  // Checked again because callers holding bytes in memory come straight here.
  if (data.size() > PdfLimits::FileBytes) {
    findings.append(unreadableFinding(
        QStringLiteral("larger than %1 MB").arg(PdfLimits::FileBytes >> 20), WholeFile));
    return;
  }
  QPDF pdf;
  try {
    silence(pdf);
    pdf.processMemoryFile("file", data.constData(), size_t(data.size()), "");
  } catch (const QPDFExc& e) {
    findings.append(unreadableFinding(openFailure(e), WholeFile));
    return;
  } catch (const std::exception& e) {
    findings.append(unreadableFinding(QString::fromStdString(e.what()), WholeFile));
    return;
  }
  guarded(QStringLiteral("/Info"), findings, [&] { findInPdfInfo(pdf, findings); });
  guarded(QStringLiteral("/Metadata"), findings, [&] { findInPdfXmp(pdf, findings); });
  guarded(QStringLiteral("/Annots"), findings, [&] { findInPdfAnnotations(pdf, findings); });
  guarded(QStringLiteral("/Names /EmbeddedFiles"), findings,
          [&] { findInPdfAttachments(pdf, findings); });
  guarded(QStringLiteral("/OpenAction"), findings, [&] { findInPdfScripts(pdf, findings); });
  guarded(QStringLiteral("/AcroForm"), findings,
          [&] { findInPdfForm(pdf, data.size(), findings); });
  guarded(QStringLiteral("revisions"), findings,
          [&] { findInOlderRevisions(data, pdf, findings); });
}
