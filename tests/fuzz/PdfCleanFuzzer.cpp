// libFuzzer target: the clean copy of a PDF on arbitrary bytes, with every
// removal asked for, and again on the copy it writes.
#include "CleanPdf.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CleanOptions everything{true, true, true, true, true, true};
  const CleanPdf clean =
      cleanPdfBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), everything);
  if (clean.outcome.ok())
    cleanPdfBytes(clean.bytes, everything);
  return 0;
}
