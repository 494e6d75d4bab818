#include "StandardPdfReader.h"

#include "PdfInfoPath.h"
#include "PdfInfoReader.h"
#include "PdfLibraryReader.h"
#include "TDropSettings.h"

std::unique_ptr<PdfReader> standardPdfReader(const TDropSettings& settings, UserPort& user) {
  QString program = pdfInfoPath(settings.ExeDirPath);
  if (!program.isEmpty())
    return std::make_unique<PdfInfoReader>(std::move(program), settings, user);
  return std::make_unique<PdfLibraryReader>(settings);
}
