/*
 * Finds the Exif and XMP items of a HEIF file by walking its ISO base media boxes. heifMetadata
 * scans the top-level boxes and passes each meta box to readMeta. readMeta fills an ItemTable from
 * iinf (which item ids are Exif or XMP), iloc (where each item's bytes lie) and idat (inline item
 * data). Items present in both tables are then gathered by itemBytes, and Exif items are cut down
 * to their TIFF data. Every read goes through Cursor, which throws FormatError instead of passing
 * its box's end; item counts and byte totals are capped.
 */
#include "HeifItems.h"

#include "FormatError.h"

#include <QHash>
#include <QMap>
#include <QtEndian>

#include <cstdint>

namespace {

// MaxItems bounds both the infe boxes read and the iloc entry count; MaxItemBytes bounds the bytes
// gathered for one item across all its extents.
constexpr int MaxItems = 10000;
constexpr uint64_t MaxItemBytes = 16 * 1024 * 1024;

// Big-endian reads that never run past their box.
class Cursor {
public:
  // Holds a reference, so the QByteArray must outlive the cursor; end must not exceed the data's
  // size, which nextBox ensures for every box it returns.
  Cursor(const QByteArray& data, uint64_t begin, uint64_t end)
      : data_(data)
      , at_(begin)
      , end_(end) {}

  bool atEnd() const { return at_ >= end_; }
  uint64_t position() const { return at_; }
  uint64_t end() const { return end_; }
  void skip(uint64_t count) { take(count); }

  // Reads bytes most significant first; bytes 00 00 01 02 give 258. Zero bytes reads nothing and
  // gives 0, which iloc uses for absent fields.
  uint64_t uint(int bytes) {
    const char* p = take(uint64_t(bytes));
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
      value = value << 8 | uint8_t(p[i]);
    return value;
  }
  QByteArray fourCc() { return QByteArray(take(4), 4); }
  // The terminating NUL must lie inside the box; the cursor moves past it and the returned text
  // excludes it.
  QByteArray string() {
    const qsizetype zero = data_.indexOf('\0', qsizetype(at_));
    if (zero < 0 || uint64_t(zero) >= end_)
      throw FormatError("string runs past its box");
    QByteArray text = data_.mid(qsizetype(at_), zero - qsizetype(at_));
    at_ = uint64_t(zero) + 1;
    return text;
  }

private:
  const char* take(uint64_t count) {
    // Written as a subtraction from the remaining room, so at_ + count cannot overflow; at_
    // therefore never passes end_.
    if (count > end_ - at_)
      throw FormatError("box runs past its end");
    const char* p = data_.constData() + at_;
    at_ += count;
    return p;
  }

  const QByteArray& data_;
  uint64_t at_;
  uint64_t end_;
};

struct Box {
  QByteArray type;
  uint64_t body = 0; // first byte after the header
  uint64_t end = 0;
};

// A size of 1 means a 64-bit size follows the type; 0 means the box runs to the end of the
// enclosing range. The size must cover at least the header just read, so a size of 4 after an
// 8-byte header throws, and must stay within the range. On return the cursor stands at the box's
// end, ready for the next sibling.
Box nextBox(Cursor& cursor) {
  Box box;
  const uint64_t start = cursor.position();
  uint64_t size = cursor.uint(4);
  box.type = cursor.fourCc();
  if (size == 1)
    size = cursor.uint(8);
  else if (size == 0)
    size = cursor.end() - start;
  box.body = cursor.position();
  if (size < box.body - start || size > cursor.end() - start)
    throw FormatError("box size out of range");
  box.end = start + size;
  cursor.skip(box.end - box.body);
  return box;
}

struct Extent {
  uint64_t offset = 0;
  uint64_t length = 0;
};

struct Location {
  int method = 0; // 0 file offsets, 1 offsets into idat
  uint64_t base = 0;
  QList<Extent> extents;
};

// kinds is ordered by item id, so heifMetadata returns items in id order. idat and idatEnd stay 0
// without an idat box, so a method-1 item then throws unless it is empty.
struct ItemTable {
  QMap<uint32_t, QByteArray> kinds; // "Exif", or "xmp" for an XMP mime item
  QHash<uint32_t, Location> locations;
  uint64_t idat = 0;
  uint64_t idatEnd = 0;
};

// infe is a full box: one version byte and three flag bytes. Version 2 has a 16-bit item id and
// version 3 a 32-bit one. The 2-byte protection index is skipped, then the type is read and the
// item name is skipped; only a mime item has a content type after the name.
void readItemInfo(const QByteArray& file, const Box& infe, ItemTable& table) {
  Cursor c(file, infe.body, infe.end);
  const uint64_t version = c.uint(1);
  c.skip(3);
  if (version < 2)
    return; // no item type: never a metadata item
  const auto id = uint32_t(c.uint(version == 2 ? 2 : 4));
  c.skip(2);
  const QByteArray type = c.fourCc();
  c.string();
  if (type == "Exif")
    table.kinds.insert(id, type);
  else if (type == "mime" && c.string() == "application/rdf+xml")
    table.kinds.insert(id, QByteArrayLiteral("xmp"));
}

void readItemInfos(const QByteArray& file, const Box& iinf, ItemTable& table) {
  Cursor c(file, iinf.body, iinf.end);
  const uint64_t version = c.uint(1);
  c.skip(3);
  // The entry count is skipped; the loop reads child boxes until the box ends, throwing once more
  // than MaxItems have been seen.
  c.skip(version == 0 ? 2 : 4);
  for (int seen = 0; !c.atEnd(); ++seen) {
    if (seen > MaxItems)
      throw FormatError("too many items");
    const Box infe = nextBox(c);
    if (infe.type == "infe")
      readItemInfo(file, infe, table);
  }
}

void readLocations(const QByteArray& file, const Box& iloc, ItemTable& table) {
  Cursor c(file, iloc.body, iloc.end);
  const uint64_t version = c.uint(1);
  c.skip(3);
  const uint64_t sizes = c.uint(2);
  // One 16-bit field holds four 4-bit byte widths: offset, length, base offset and, from version
  // 1, extent index. 0x4400 means 4-byte offsets and lengths with no base or index.
  const int offsetSize = int(sizes >> 12 & 15), lengthSize = int(sizes >> 8 & 15);
  const int baseSize = int(sizes >> 4 & 15), indexSize = version > 0 ? int(sizes & 15) : 0;
  const uint64_t count = c.uint(version < 2 ? 2 : 4);
  if (count > MaxItems)
    throw FormatError("too many items");
  for (uint64_t i = 0; i < count; ++i) {
    const auto id = uint32_t(c.uint(version < 2 ? 2 : 4));
    Location location;
    if (version > 0)
      location.method = int(c.uint(2) & 15);
    c.skip(2);
    location.base = c.uint(baseSize);
    const uint64_t extents = c.uint(2);
    for (uint64_t e = 0; e < extents; ++e) {
      c.skip(uint64_t(indexSize));
      const uint64_t offset = c.uint(offsetSize);
      location.extents.append({offset, c.uint(lengthSize)});
    }
    table.locations.insert(id, location);
  }
}

ItemTable readMeta(const QByteArray& file, const Box& meta) {
  ItemTable table;
  Cursor c(file, meta.body, meta.end);
  // meta is a full box, so its version and flags are skipped. Several iinf boxes all add to kinds,
  // and a later iloc or idat box overrides an earlier one where they overlap.
  c.skip(4);
  while (!c.atEnd()) {
    const Box box = nextBox(c);
    if (box.type == "iinf")
      readItemInfos(file, box, table);
    else if (box.type == "iloc")
      readLocations(file, box, table);
    else if (box.type == "idat") {
      table.idat = box.body;
      table.idatEnd = box.end;
    }
  }
  return table;
}

QByteArray itemBytes(const QByteArray& file, const ItemTable& table, const Location& location) {
  // Method 0 counts from the file's start within the file, method 1 from idat's body within idat.
  // An extent length of 0 takes everything up to the limit: with idat at 500..600 and offset 20,
  // start is 520 and length 80.
  const uint64_t origin = location.method == 1 ? table.idat : 0;
  const uint64_t limit = location.method == 1 ? table.idatEnd : uint64_t(file.size());
  if (location.method > 1)
    throw FormatError("item stored by reference");
  QByteArray bytes;
  for (const Extent& extent : location.extents) {
    const uint64_t start = origin + location.base + extent.offset;
    const uint64_t length = extent.length == 0 && start <= limit ? limit - start : extent.length;
    if (start > limit || length > limit - start || bytes.size() + length > MaxItemBytes)
      throw FormatError("item lies outside the file");
    bytes.append(file.constData() + start, qsizetype(length));
  }
  return bytes;
}

// An Exif item starts with the offset of the TIFF header behind it.
QByteArray exifTiff(const QByteArray& item) {
  if (item.size() < 4)
    throw FormatError("Exif item too short");
  // The first four bytes are a big-endian count of header bytes to skip after them; a count of 0
  // means the TIFF data starts at byte 4, and a count equal to the remaining size leaves it empty.
  const uint32_t skip = qFromBigEndian<uint32_t>(item.constData());
  if (skip > uint32_t(item.size() - 4))
    throw FormatError("Exif header offset out of range");
  return item.mid(4 + qsizetype(skip));
}

} // namespace

// Every top-level meta box is read. A FormatError anywhere escapes and discards all items gathered
// so far. A kind with no location is skipped.
HeifMetadata heifMetadata(const QByteArray& file) {
  HeifMetadata metadata;
  Cursor top(file, 0, uint64_t(file.size()));
  while (!top.atEnd()) {
    const Box box = nextBox(top);
    if (box.type != "meta")
      continue;
    const ItemTable table = readMeta(file, box);
    for (auto kind = table.kinds.cbegin(); kind != table.kinds.cend(); ++kind) {
      const auto location = table.locations.constFind(kind.key());
      if (location == table.locations.cend())
        continue;
      const QByteArray bytes = itemBytes(file, table, *location);
      if (kind.value() == "Exif")
        metadata.exif.append(exifTiff(bytes));
      else
        metadata.xmp.append(bytes);
    }
  }
  return metadata;
}
