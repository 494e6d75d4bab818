// libFuzzer target: the shell link parser on arbitrary bytes.
#include "FormatError.h"
#include "lnk/ShellLink.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    // 932: multi-byte decoding is the harder path for undeclared 8-bit text.
    ShellLink::parse(QByteArrayView(data, static_cast<qsizetype>(size)), 932);
  } catch (const FormatError&) {
    // Refused cleanly: what the reader must do with malformed input.
  }
  return 0;
}
