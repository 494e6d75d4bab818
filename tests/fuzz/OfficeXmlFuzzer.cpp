// libFuzzer target: the readers of the XML parts of a package, and the part
// name and date readers, on arbitrary bytes.
#include "FormatError.h"
#include "office/AppPropertiesXml.h"
#include "office/ContentTypes.h"
#include "office/CorePropertiesXml.h"
#include "office/OfficeProperties.h"
#include "office/PackageRelationships.h"
#include "office/PartName.h"

#include <cstddef>
#include <cstdint>

namespace {

template <typename Read> void refusedCleanly(Read read) {
  try {
    read();
  } catch (const FormatError&) {
    // What the readers must do with malformed input.
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  OfficeProperties properties;
  refusedCleanly([&] { readCoreProperties(bytes, properties); });
  refusedCleanly([&] { readAppProperties(bytes, properties); });
  refusedCleanly([&] { PackageRelationships relationships(bytes); });
  refusedCleanly([&] { packageContentType(bytes, QStringLiteral("word/document.xml")); });
  const QString text = QString::fromUtf8(bytes);
  parseW3cDateTime(text);
  packagePartName(text);
  return 0;
}
