#include "CodePageText.h"

#include <unicode/ucnv.h>

#include <memory>
#include <string>

namespace {

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter openConverter(const std::string& name) {
  UErrorCode status = U_ZERO_ERROR;
  Converter converter(ucnv_open(name.c_str(), &status));
  return U_FAILURE(status) ? nullptr : std::move(converter);
}

// ICU knows most Windows code pages as "windows-N"; a few only under other
// names.
Converter converterFor(int codePage) {
  if (codePage >= 28591 && codePage <= 28606)
    return openConverter("iso-8859-" + std::to_string(codePage - 28590));
  switch (codePage) {
  case 20932:
  case 51932:
    return openConverter("EUC-JP");
  case 50220:
  case 50221:
  case 50222:
    return openConverter("ISO-2022-JP");
  }
  for (const char* prefix : {"windows-", "cp", "ibm-"})
    if (Converter converter = openConverter(prefix + std::to_string(codePage)))
      return converter;
  return nullptr;
}

} // namespace

QString decodeUtf16Le(QByteArrayView bytes) {
  QString text;
  for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
    const char16_t unit = static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) |
                                                (static_cast<uint8_t>(bytes[i + 1]) << 8));
    if (unit == 0)
      break;
    text.append(QChar(unit));
  }
  return text;
}

QString decodeCodePage(QByteArrayView bytes, int codePage) {
  if (codePage == 1200)
    return decodeUtf16Le(bytes);
  const qsizetype nul = bytes.indexOf('\0');
  if (nul >= 0)
    bytes = bytes.first(nul);
  if (bytes.isEmpty())
    return QString();
  Converter converter = codePage == 0 || codePage == 65001 ? nullptr : converterFor(codePage);
  if (!converter)
    return QString::fromUtf8(bytes);

  // One code unit per byte always suffices, plus room for the terminator.
  std::u16string out(static_cast<size_t>(bytes.size()) * 2 + 1, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = ucnv_toUChars(converter.get(), reinterpret_cast<UChar*>(out.data()),
                                       static_cast<int32_t>(out.size()), bytes.data(),
                                       static_cast<int32_t>(bytes.size()), &status);
  if (U_FAILURE(status))
    return QString::fromUtf8(bytes);
  return QString::fromUtf16(out.data(), length);
}
