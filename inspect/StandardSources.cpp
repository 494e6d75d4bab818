#include "StandardSources.h"

#include "ClaimedSources.h"
#include "office/OfficeStandIn.h"
#include "pdf/StandardPdfReader.h"

std::unique_ptr<DocumentSources>
standardDocumentSources(const TDropSettings& settings, UserPort& user,
                        std::function<void(const QString& fileName)> openInDesktop) {
  ClaimedSources::Readers readers;
  readers.pdf = standardPdfReader(settings, user);
  readers.office = std::make_unique<OfficeStandIn>(settings, std::move(openInDesktop));
  return std::make_unique<ClaimedSources>(settings, std::move(readers));
}
