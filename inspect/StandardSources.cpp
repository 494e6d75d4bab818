#include "StandardSources.h"

#include "ClaimedSources.h"
#include "pdf/StandardPdfReader.h"

std::unique_ptr<DocumentSources> standardDocumentSources(const TDropSettings& settings,
                                                         UserPort& user) {
  ClaimedSources::Readers readers;
  readers.pdf = standardPdfReader(settings, user);
  return std::make_unique<ClaimedSources>(settings, std::move(readers));
}
