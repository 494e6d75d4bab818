// libFuzzer target: the picture filter of the clean copy on arbitrary bytes.
// What it gives back must already be clean: filtering it again changes nothing.
#include "PictureFilter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<QByteArray> clean =
      filterPicture(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  if (clean && filterPicture(*clean) != clean)
    std::abort();
  return 0;
}
