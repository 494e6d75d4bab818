#include "PackagedFile.h"

#include "BinaryReader.h"
#include "CodePageText.h"
#include "FormatError.h"
#include "ole/CompoundFile.h"

namespace {

constexpr qint64 MaxStream = 64 * 1024 * 1024;

// A zero-terminated 8-bit string at `at`; `at` moves past its terminator.
QString terminated(const BinaryReader& data, uint64_t& at, int codePage) {
  uint64_t end = at;
  while (data.u8(end) != 0)
    ++end;
  const QString text = decodeCodePage(data.bytes(at, end - at), codePage);
  at = end + 1;
  return text;
}

} // namespace

std::optional<PackagedFile> readPackagedFile(const CompoundFile& storage, int ansiCodePage) {
  const auto stream = storage.readRootStream(QStringLiteral("\001Ole10Native"), MaxStream);
  if (!stream)
    return std::nullopt;
  // Total size, a format word, the label, the source path, two words (the
  // second the kind of object), then the temporary path with its length.
  const BinaryReader data(*stream);
  uint64_t at = 6;
  PackagedFile file;
  file.label = terminated(data, at, ansiCodePage);
  file.sourcePath = terminated(data, at, ansiCodePage);
  at += 4;
  const uint32_t length = data.u32(at);
  const QString temporary = decodeCodePage(data.bytes(at + 4, length), ansiCodePage);
  file.temporaryPath = temporary.left(temporary.indexOf(u'\0'));
  return file;
}
