// libFuzzer target: the legacy Office inspection (property sets, Word's
// tables, macro storages) on arbitrary bytes.
#include "findings/FindInLegacyOffice.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QList<Finding> findings;
  findInLegacyOfficeBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)),
                          findings);
  return 0;
}
