#include "ExcelNotes.h"

#include "BinaryReader.h"
#include "CodePageText.h"
#include "ole/CompoundFile.h"

namespace {

constexpr qint64 MaxStream = 64 * 1024 * 1024;
constexpr uint16_t NoteRecord = 0x001C;
constexpr uint64_t AuthorOffset = 8; // after row, column, flags and object id

// An XLUnicodeString: a character count, a flag for 16-bit characters, the characters.
QString unicodeString(const BinaryReader& record, uint64_t at) {
  const uint16_t chars = record.u16(at);
  if (record.u8(at + 2) & 0x1)
    return decodeUtf16Le(record.bytes(at + 3, uint64_t{chars} * 2));
  return QString::fromLatin1(record.bytes(at + 3, chars));
}

} // namespace

QStringList excelNoteAuthors(const CompoundFile& storage) {
  QStringList authors;
  const auto stream = storage.readRootStream(QStringLiteral("Workbook"), MaxStream);
  if (!stream)
    return authors;
  const BinaryReader data(*stream);
  for (uint64_t at = 0; data.fits(at, 4);) {
    const uint16_t type = data.u16(at);
    const uint16_t size = data.u16(at + 2);
    const BinaryReader record(data.bytes(at + 4, size));
    // A note's record is 12 bytes at least; shorter ones of the same
    // number are the older formats' cell notes, which name no author.
    if (type == NoteRecord && size >= AuthorOffset + 3)
      authors.append(unicodeString(record, AuthorOffset));
    at += 4 + uint64_t{size};
  }
  return authors;
}
