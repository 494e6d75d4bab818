#include "StandardSources.h"

#include "ClaimedSources.h"

std::unique_ptr<DocumentSources> standardDocumentSources(const TDropSettings& settings,
                                                         UserPort& /*user*/) {
  ClaimedSources::Readers readers;
  return std::make_unique<ClaimedSources>(settings, std::move(readers));
}
