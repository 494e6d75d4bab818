// libFuzzer target: the inspection of OOXML packages on arbitrary bytes.
#include "findings/FindInOoxml.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QList<Finding> findings;
  findInOoxml(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
              findings);
  return 0;
}
