/*
 * Runs each JPEG stream of the document through filterPicture and puts the filtered bytes back in
 * place of the raw stream data.
 */
#include "PdfPictures.h"

#include "PictureFilter.h"

#include <qpdf/QPDF.hh>

namespace {

bool isJpeg(QPDFObjectHandle stream) {
  QPDFObjectHandle filter = stream.getDict().getKey("/Filter");
  // A one-item filter array counts as a plain /DCTDecode; chains of several filters are left
  // alone.
  if (filter.isArray() && filter.getArrayNItems() == 1)
    filter = filter.getArrayItem(0);
  return filter.isName() && filter.getName() == "/DCTDecode";
}

} // namespace

void filterPdfPictures(QPDF& pdf) {
  for (QPDFObjectHandle object : pdf.getAllObjects()) {
    if (!object.isStream() || !isJpeg(object))
      continue;
    const std::shared_ptr<Buffer> raw = object.getRawStreamData();
    const QByteArray picture(reinterpret_cast<const char*>(raw->getBuffer()),
                             qsizetype(raw->getSize()));
    const std::optional<QByteArray> clean = filterPicture(picture);
    if (!clean || *clean == picture)
      continue;
    QPDFObjectHandle dictionary = object.getDict();
    // The filter and decode parameters stay, so the new bytes remain DCT-encoded data.
    object.replaceStreamData(clean->toStdString(), dictionary.getKey("/Filter"),
                             dictionary.getKey("/DecodeParms"));
  }
}
