#include "PropertySetName.h"

#include <array>

namespace {

const QUuid SummaryInformation(u"{F29F85E0-4FF9-1068-AB91-08002B27B3D9}");
const QUuid DocSummaryInformation(u"{D5CDD502-2E9C-101B-9397-08002B2CF9AE}");
const QUuid UserDefinedProperties(u"{D5CDD505-2E9C-101B-9397-08002B2CF9AE}");
const QUuid GlobalInfo(u"{56616F00-C154-11CE-8553-00AA00A1F95B}");
const QUuid ImageContents(u"{56616400-C154-11CE-8553-00AA00A1F95B}");
const QUuid ImageInfo(u"{56616500-C154-11CE-8553-00AA00A1F95B}");

// The FMTID in its stored byte order (little-endian fields).
std::array<uint8_t, 16> storedBytes(const QUuid& id) {
  std::array<uint8_t, 16> bytes{};
  for (int i = 0; i < 4; ++i)
    bytes[i] = static_cast<uint8_t>(id.data1 >> (8 * i));
  for (int i = 0; i < 2; ++i) {
    bytes[4 + i] = static_cast<uint8_t>(id.data2 >> (8 * i));
    bytes[6 + i] = static_cast<uint8_t>(id.data3 >> (8 * i));
  }
  for (int i = 0; i < 8; ++i)
    bytes[8 + i] = id.data4[i];
  return bytes;
}

} // namespace

QString propertySetStreamName(const QUuid& fmtid) {
  if (fmtid == SummaryInformation)
    return QStringLiteral("\005SummaryInformation");
  if (fmtid == DocSummaryInformation || fmtid == UserDefinedProperties)
    return QStringLiteral("\005DocumentSummaryInformation");
  if (fmtid == GlobalInfo)
    return QStringLiteral("\005GlobalInfo");
  if (fmtid == ImageContents)
    return QStringLiteral("\005ImageContents");
  if (fmtid == ImageInfo)
    return QStringLiteral("\005ImageInfo");

  // 128 bits, least significant bit of each byte first, padded to 130 bits
  // and cut into 26 groups of five, each group least significant bit first.
  static constexpr char16_t Alphabet[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
  const auto bytes = storedBytes(fmtid);
  QString name(QChar(5));
  for (int group = 0; group < 26; ++group) {
    int value = 0;
    for (int bit = 0; bit < 5; ++bit) {
      const int index = group * 5 + bit;
      if (index < 128 && (bytes[index / 8] >> (index % 8)) & 1)
        value |= 1 << bit;
    }
    name.append(QChar(Alphabet[value]));
  }
  return name;
}
