// libFuzzer target: the picture inspection (metadata library and PNG text
// chunks) on arbitrary bytes.
#include "findings/FindInPicture.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QList<Finding> findings;
  findInPictureBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), QString(),
                     findings);
  return 0;
}
