/*
 * Cleans a PDF held in memory with qpdf: oversized or encrypted files are refused, the signature
 * places and PDF/A claim are taken from the original, the objects are scrubbed and their JPEGs
 * filtered, the claim is put back and the result is written to memory. Every failure, from qpdf or
 * any other exception, becomes a message pair.
 */
#include "CleanPdf.h"

#include "PdfArchiveId.h"
#include "PdfPictures.h"
#include "PdfScrub.h"
#include "PdfSignatures.h"
#include "findings/pdf/PdfData.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>

namespace {

WriterOutcome failed(const QString& reason) {
  return {{QStringLiteral("PDF を書き直せません: ") + reason,
           QStringLiteral("The PDF cannot be rewritten: ") + reason},
          {}};
}

QByteArray rewritten(QPDF& pdf) {
  QPDFWriter writer(pdf);
  writer.setOutputMemory();
  writer.write();
  const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
  return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()),
                    qsizetype(buffer->getSize()));
}

} // namespace

CleanPdf cleanPdfBytes(const QByteArray& original, const CleanOptions& options) {
  if (original.size() > PdfLimits::FileBytes)
    return {{}, failed(QStringLiteral("larger than %1 MB").arg(PdfLimits::FileBytes >> 20))};
  try {
    QPDF pdf;
    silence(pdf);
    pdf.processMemoryFile("original", original.constData(), size_t(original.size()), "");
    // A copy could keep the protection only with the original's /ID, and
    // dropping it would hand out what its author restricted.
    if (pdf.isEncrypted())
      return {{}, failed(QStringLiteral("encrypted"))};
    const QStringList signatures = signaturePlaces(pdf);
    // The claim must be read before scrubPdf, which removes every /Metadata key, and is written
    // back after it.
    const ArchiveId archive = archiveIdOf(pdf);
    scrubPdf(pdf, options);
    filterPdfPictures(pdf);
    setArchiveId(pdf, archive);
    return {rewritten(pdf), {{}, signatures}};
  } catch (const QPDFExc& e) {
    return {{},
            failed(e.getErrorCode() == qpdf_e_password ? QStringLiteral("encrypted with a password")
                                                       : QString::fromStdString(e.what()))};
  } catch (const std::exception& e) {
    return {{}, failed(QString::fromStdString(e.what()))};
  }
}
