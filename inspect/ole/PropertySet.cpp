#include "PropertySet.h"

#include "BinaryReader.h"
#include "CodePageText.h"

namespace {

enum VarType : uint16_t {
  VtEmpty = 0,
  VtNull = 1,
  VtI2 = 2,
  VtI4 = 3,
  VtBstr = 8,
  VtI1 = 16,
  VtUi1 = 17,
  VtUi2 = 18,
  VtUi4 = 19,
  VtI8 = 20,
  VtUi8 = 21,
  VtInt = 22,
  VtUint = 23,
  VtLpstr = 30,
  VtLpwstr = 31,
  VtFiletime = 64,
  VtBlob = 65,
};

constexpr uint32_t DictionaryProperty = 0;
constexpr uint32_t CodePageProperty = 1;
constexpr int UnicodeCodePage = 1200;
constexpr uint32_t MaxDictionaryEntries = 10000;
constexpr uint64_t StreamHeaderSize = 28;
constexpr uint64_t SectionEntrySize = 20;

} // namespace

std::optional<PropertySet> PropertySet::fromStream(const QByteArray& stream, const QUuid& fmtid,
                                                   int ansiCodePage) {
  const BinaryReader data(stream);
  if (data.u16(0) != 0xFFFE)
    throw FormatError("property set stream with a wrong byte order mark");
  const uint32_t sections = data.u32(24);
  data.require(StreamHeaderSize, uint64_t{sections} * SectionEntrySize);

  for (uint32_t i = 0; i < sections; ++i) {
    const uint64_t entry = StreamHeaderSize + i * SectionEntrySize;
    if (data.uuid(entry) != fmtid)
      continue;
    const uint32_t offset = data.u32(entry + 16);
    // A section may claim more than the stream holds; it is then read only
    // as far as the stream goes.
    const uint64_t available =
        static_cast<uint64_t>(stream.size()) - std::min<uint64_t>(offset, stream.size());
    const uint64_t size = std::min<uint64_t>(data.u32(offset), available);
    const QByteArray section = stream.mid(offset, static_cast<qsizetype>(size));
    const BinaryReader body(section);
    const uint32_t count = body.u32(4);
    body.require(8, uint64_t{count} * 8);
    std::map<uint32_t, uint32_t> offsets;
    for (uint32_t p = 0; p < count; ++p)
      offsets.emplace(body.u32(8 + 8 * uint64_t{p}), body.u32(12 + 8 * uint64_t{p}));
    return PropertySet(section, std::move(offsets), ansiCodePage);
  }
  return std::nullopt;
}

PropertySet::PropertySet(QByteArray section, std::map<uint32_t, uint32_t> offsets, int ansiCodePage)
    : section_(std::move(section))
    , offsets_(std::move(offsets))
    , codePage_(ansiCodePage) {
  const auto codePage = typed(CodePageProperty);
  if (codePage && (codePage->first == VtI2 || codePage->first == VtUi2)) {
    // 0 is the writer's own ANSI code page: the one given stands for it.
    if (const uint16_t declared = BinaryReader(section_).u16(codePage->second))
      codePage_ = declared;
  }
}

std::optional<std::pair<uint16_t, uint64_t>> PropertySet::typed(uint32_t id) const {
  const auto it = offsets_.find(id);
  if (it == offsets_.end())
    return std::nullopt;
  const BinaryReader body(section_);
  body.require(it->second, 4);
  const uint16_t type = body.u16(it->second);
  if (type == VtEmpty || type == VtNull)
    return std::nullopt;
  return std::make_pair(type, uint64_t{it->second} + 4);
}

QString PropertySet::text(uint32_t id) const {
  const auto value = typed(id);
  if (!value)
    return QString();
  const BinaryReader body(section_);
  const auto [type, offset] = *value;
  switch (type) {
  case VtLpstr:
  case VtBstr:
    return decodeCodePage(body.bytes(offset + 4, body.u32(offset)), codePage_);
  case VtLpwstr:
    return decodeUtf16Le(body.bytes(offset + 4, uint64_t{body.u32(offset)} * 2));
  default:
    throw FormatError("property is not text");
  }
}

QByteArray PropertySet::blob(uint32_t id) const {
  const auto value = typed(id);
  if (!value)
    return QByteArray();
  const auto [type, offset] = *value;
  if (type != VtBlob)
    throw FormatError("property is not a blob");
  const BinaryReader body(section_);
  return body.bytes(offset + 4, body.u32(offset)).toByteArray();
}

uint32_t PropertySet::number(uint32_t id) const {
  const auto value = typed(id);
  if (!value)
    return 0;
  const BinaryReader body(section_);
  const auto [type, offset] = *value;
  switch (type) {
  case VtI1:
    return static_cast<uint32_t>(static_cast<int8_t>(body.u8(offset)));
  case VtUi1:
    return body.u8(offset);
  case VtI2:
    return static_cast<uint32_t>(static_cast<int16_t>(body.u16(offset)));
  case VtUi2:
    return body.u16(offset);
  case VtI4:
  case VtUi4:
  case VtInt:
  case VtUint:
    return body.u32(offset);
  case VtI8:
  case VtUi8:
    return static_cast<uint32_t>(body.u64(offset));
  default:
    throw FormatError("property is not an integer");
  }
}

uint64_t PropertySet::fileTime(uint32_t id) const {
  const auto value = typed(id);
  if (!value)
    return 0;
  if (value->first != VtFiletime)
    throw FormatError("property is not a file time");
  return BinaryReader(section_).u64(value->second);
}

std::vector<uint32_t> PropertySet::ids() const {
  std::vector<uint32_t> ids;
  for (const auto& [id, offset] : offsets_)
    ids.push_back(id);
  return ids;
}

std::map<uint32_t, QString> PropertySet::dictionary() const {
  std::map<uint32_t, QString> names;
  const auto it = offsets_.find(DictionaryProperty);
  if (it == offsets_.end())
    return names;
  const BinaryReader body(section_);
  const uint32_t count = std::min(body.u32(it->second), MaxDictionaryEntries);
  uint64_t at = uint64_t{it->second} + 4;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t id = body.u32(at);
    const uint32_t length = body.u32(at + 4);
    at += 8;
    if (codePage_ == UnicodeCodePage) {
      names[id] = decodeUtf16Le(body.bytes(at, uint64_t{length} * 2)).section(QChar(0), 0, 0);
      at += (uint64_t{length} * 2 + 3) / 4 * 4;
    } else {
      names[id] = decodeCodePage(body.bytes(at, length), codePage_).section(QChar(0), 0, 0);
      at += length;
    }
  }
  return names;
}
