// libFuzzer target: the PDF inspection on arbitrary bytes.
#include "findings/FindInPdf.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QList<Finding> findings;
  findInPdfBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), findings);
  return 0;
}
