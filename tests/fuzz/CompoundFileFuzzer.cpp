// libFuzzer target: the property-set step on arbitrary bytes.
#include "ReadPropertySets.h"
#include "ReportSink.h"
#include "ReportValues.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

namespace {
struct DiscardSink : ReportSink {
  void appendLine(const QString&) override {}
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  ReportValues values;
  DiscardSink sink;
  // 932: multi-byte decoding is the harder path for undeclared 8-bit text.
  readPropertySetsFromDevice(buffer, 932, values, sink, [] {});
  return 0;
}
