// libFuzzer target: the inspection of OpenDocument packages on arbitrary bytes.
#include "findings/FindInOpenDocument.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QList<Finding> findings;
  findInOpenDocument(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
                     findings);
  return 0;
}
