/*
 * Names each signed signature field and its /ByteRange, looking at no more than
 * PdfLimits::ItemsPerList form fields.
 */
#include "PdfSignatures.h"

#include "findings/pdf/PdfData.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>

QStringList signaturePlaces(QPDF& pdf) {
  QStringList places;
  QPDFAcroFormDocumentHelper form(pdf);
  if (!form.hasAcroForm())
    return places;
  int n = 0;
  for (QPDFFormFieldObjectHelper field : form.getFormFields()) {
    // Every field counts toward the limit, not only signature fields; a /Sig field without a
    // dictionary value is unsigned and skipped.
    if (++n > PdfLimits::ItemsPerList)
      break;
    if (field.getFieldType() != "/Sig" || !field.getValue().isDictionary())
      continue;
    const QString where =
        QStringLiteral("/AcroForm field ") + QString::fromStdString(field.getFullyQualifiedName());
    places << where << where + QStringLiteral(" /ByteRange");
  }
  return places;
}
