/*
 * Without an office bridge, every legacy clean copy fails with kNoOfficeBridge.
 */
#include "LegacyCleanTexts.h"
#include "WriteCleanLegacyOffice.h"

WriterOutcome writeCleanLegacyOffice(const QString&, const QString&, const CleanOptions&) {
  const BilingualText& reason = LegacyCleanTexts::kNoOfficeBridge;
  return {{reason.in(0), reason.in(1)}, {}};
}
