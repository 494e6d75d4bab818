#include "CleanSession.h"

#ifdef TESSALY_OFFICE_BRIDGE
#include "legacy/LegacyCleanOffice.h"

struct CleanSessionState {
  LegacyCleanOffice office;
};
#else
// Without the office bridge nothing is shared.
struct CleanSessionState {};
#endif

CleanSession::CleanSession()
    : state_(std::make_unique<CleanSessionState>()) {}

CleanSession::~CleanSession() = default;
