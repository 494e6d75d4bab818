/*
 * Reads string tables from a Word 97 document: who saved it and where, comment authors, and
 * revision authors. Fib parses the WordDocument stream's header only far enough to find the table
 * stream's name, the encryption flag, and the offset and length pairs. readWordTables takes each
 * table's place from those pairs, slices it out of the table stream, and decodes it with
 * stringTable or ownerList.
 */
#include "WordTables.h"

#include "BinaryReader.h"
#include "CodePageText.h"
#include "ole/CompoundFile.h"

namespace {

constexpr qint64 MaxStream = 64 * 1024 * 1024;
constexpr uint32_t MaxStrings = 10000;
constexpr uint16_t WordIdent = 0xA5EC;
constexpr uint16_t Encrypted = 0x0100;
constexpr uint16_t WhichTableStream = 0x0200;

// The pairs of FibRgFcLcb97 that name the tables read here.
constexpr uint32_t GrpXstAtnOwners = 36;
constexpr uint32_t SttbfRMark = 51;
constexpr uint32_t SttbSavedBy = 71;

class Fib {
public:
  explicit Fib(const QByteArray& stream)
      : data_(stream) {
    if (data_.u16(0) != WordIdent)
      throw FormatError("no Word document block");
    // The header holds three variable-length arrays in a row, each led by its count. For example,
    // 14 words put the longs count at 34 + 28 = 62. Then 22 longs put the pair count at 62 + 2 +
    // 88 = 152, and the pairs begin at 154.
    const uint16_t words = data_.u16(32);
    const uint64_t longsAt = 34 + uint64_t{words} * 2;
    const uint16_t longs = data_.u16(longsAt);
    const uint64_t pairsAt = longsAt + 2 + uint64_t{longs} * 4;
    pairCount_ = data_.u16(pairsAt);
    pairs_ = pairsAt + 2;
  }

  bool encrypted() const { return data_.u16(10) & Encrypted; }
  QString tableStream() const {
    // The flag picks which of the two table streams this document uses.
    return data_.u16(10) & WhichTableStream ? QStringLiteral("1Table") : QStringLiteral("0Table");
  }
  // The place of one table in the table stream; empty when the block has no such pair.
  std::pair<uint32_t, uint32_t> table(uint32_t index) const {
    // A pair the header does not reach counts as an empty table of length 0.
    if (index >= pairCount_)
      return {0, 0};
    // Each pair is 8 bytes: the table's offset in the table stream, then its length.
    return {data_.u32(pairs_ + index * 8), data_.u32(pairs_ + index * 8 + 4)};
  }

private:
  BinaryReader data_;
  uint16_t pairCount_ = 0;
  uint64_t pairs_ = 0;
};

// A string table: extended ones hold UTF-16 strings, others 8-bit ones.
QStringList stringTable(const BinaryReader& table) {
  QStringList strings;
  if (table.size() == 0)
    return strings;
  // A leading 0xFFFF marks UTF-16 strings. Otherwise the first word is already the count, and each
  // string has a one-byte length and 8-bit characters.
  const bool extended = table.u16(0) == 0xFFFF;
  uint64_t at = extended ? 2 : 0;
  // At most MaxStrings strings are read, whatever count the table claims.
  const uint32_t count = std::min<uint32_t>(table.u16(at), MaxStrings);
  // extra is the number of bytes of data that follow each string. They are skipped.
  const uint16_t extra = table.u16(at + 2);
  at += 4;
  for (uint32_t i = 0; i < count; ++i) {
    if (extended) {
      const uint16_t chars = table.u16(at);
      strings.append(decodeUtf16Le(table.bytes(at + 2, uint64_t{chars} * 2)));
      at += 2 + uint64_t{chars} * 2 + extra;
    } else {
      const uint8_t chars = table.u8(at);
      strings.append(QString::fromLatin1(table.bytes(at + 1, chars)));
      at += 1 + uint64_t{chars} + extra;
    }
  }
  return strings;
}

// Comment owners: UTF-16 strings, each with its length first, filling the table.
QStringList ownerList(const BinaryReader& table) {
  QStringList owners;
  // This table has no count: strings are read until the table runs out, up to MaxStrings.
  for (uint64_t at = 0; table.fits(at, 2) && owners.size() < qsizetype(MaxStrings);) {
    const uint16_t chars = table.u16(at);
    owners.append(decodeUtf16Le(table.bytes(at + 2, uint64_t{chars} * 2)));
    at += 2 + uint64_t{chars} * 2;
  }
  return owners;
}

// Slices one table out of the table stream. An empty pair gives an empty reader, and every decoder
// then returns no strings.
BinaryReader tableAt(const QByteArray& stream, std::pair<uint32_t, uint32_t> place) {
  const BinaryReader whole(stream);
  return BinaryReader(whole.bytes(place.first, place.second));
}

} // namespace

WordTables readWordTables(const CompoundFile& storage) {
  WordTables tables;
  const auto main = storage.readRootStream(QStringLiteral("WordDocument"), MaxStream);
  if (!main)
    return tables;
  const Fib fib(*main);
  // An encrypted document's tables cannot be decoded, so no tables are reported.
  if (fib.encrypted())
    return tables;
  const auto stream = storage.readRootStream(fib.tableStream(), MaxStream);
  if (!stream)
    throw FormatError("table stream missing");
  const QStringList saves = stringTable(tableAt(*stream, fib.table(SttbSavedBy)));
  // The saved-by table holds author and path in turns, so each pair becomes "author: path". A last
  // entry without a partner is skipped.
  for (qsizetype i = 0; i + 1 < saves.size(); i += 2)
    tables.savedBy.append(saves[i] + QStringLiteral(": ") + saves[i + 1]);
  tables.commentAuthors = ownerList(tableAt(*stream, fib.table(GrpXstAtnOwners)));
  tables.revisionAuthors = stringTable(tableAt(*stream, fib.table(SttbfRMark)));
  // Word keeps a placeholder author first; it names no one.
  if (!tables.revisionAuthors.isEmpty() &&
      tables.revisionAuthors.first() == QStringLiteral("Unknown"))
    tables.revisionAuthors.removeFirst();
  return tables;
}
