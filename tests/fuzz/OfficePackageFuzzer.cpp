// libFuzzer target: the Office document reader on arbitrary bytes, as a
// document of each of the three applications.
#include "office/OfficeDocument.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  for (OfficeApp app : {OfficeApp::Excel, OfficeApp::Word, OfficeApp::PowerPoint})
    readOfficeDocument(bytes, app, 1252);
  return 0;
}
