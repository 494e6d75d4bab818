#include "StandardSources.h"

#include "ClaimedSources.h"

#ifdef TESSALY_OFFICE_BRIDGE
#include "UnoOfficeBridge.h"
#endif

std::unique_ptr<DocumentSources> standardDocumentSources(const TDropSettings& settings,
                                                         UserPort& user) {
  ClaimedSources::Readers readers;
#ifdef TESSALY_OFFICE_BRIDGE
  readers.bridge = std::make_unique<UnoOfficeBridge>(settings, user);
#else
  (void)user;
#endif
  return std::make_unique<ClaimedSources>(settings, std::move(readers));
}
