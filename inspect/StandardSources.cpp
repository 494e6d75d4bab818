#include "StandardSources.h"

#include "ClaimedSources.h"
#include "office/OfficeStandIn.h"
#include "pdf/StandardPdfReader.h"

#ifdef TESSALY_OFFICE_BRIDGE
#include "UnoOfficeBridge.h"
#endif

std::unique_ptr<DocumentSources>
standardDocumentSources(const TDropSettings& settings, UserPort& user,
                        std::function<void(const QString& fileName)> openInDesktop,
                        [[maybe_unused]] std::function<void(bool starting)> officeStarting) {
  ClaimedSources::Readers readers;
  readers.pdf = standardPdfReader(settings, user);
  readers.office = std::make_unique<OfficeStandIn>(settings, std::move(openInDesktop));
#ifdef TESSALY_OFFICE_BRIDGE
  auto bridge = std::make_unique<UnoOfficeBridge>(settings, user);
  bridge->setStartNotice(std::move(officeStarting));
  readers.bridge = std::move(bridge);
#endif
  return std::make_unique<ClaimedSources>(settings, std::move(readers));
}
