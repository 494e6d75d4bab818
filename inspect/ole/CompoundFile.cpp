#include "CompoundFile.h"

#include "BinaryReader.h"

#include <QIODevice>

#include <algorithm>
#include <map>

namespace {

constexpr uint32_t MaxRegularSector = 0xFFFFFFFA;
constexpr uint32_t EndOfChain = 0xFFFFFFFE;
constexpr uint32_t FreeSector = 0xFFFFFFFF;
constexpr uint32_t NoStream = 0xFFFFFFFF;
constexpr uint32_t HeaderDifatEntries = 109;
constexpr uint32_t DirectoryEntrySize = 128;
constexpr uint32_t MiniSectorSize = 64;
constexpr uint64_t MiniStreamCutoff = 4096;
constexpr char Signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

enum EntryType : uint8_t { StorageEntry = 1, StreamEntry = 2, RootEntry = 5 };

size_t sectorsFor(uint64_t size, uint32_t sectorSize) {
  return static_cast<size_t>((size + sectorSize - 1) / sectorSize);
}

} // namespace

CompoundFile::CompoundFile(QIODevice& device)
    : device_(device) {
  fileSize_ = device_.size();
  readHeader();
  readFat();

  const BinaryReader header(header_);
  directorySectors_ = chain(header.u32(0x30), sectorCount_);
  const Entry root = entry(0);
  if (root.type != RootEntry)
    throw FormatError("first directory entry is not the root");
  miniStreamSize_ = root.size;
  if (miniStreamSize_ > 0)
    miniStreamSectors_ = chain(root.start, sectorsFor(miniStreamSize_, sectorSize_));
  if (miniStreamSectors_.size() < sectorsFor(miniStreamSize_, sectorSize_))
    throw FormatError("mini stream shorter than its size");
  const uint32_t firstMiniFat = header.u32(0x3C);
  if (firstMiniFat != EndOfChain && firstMiniFat != FreeSector) {
    const size_t miniSectors = sectorsFor(miniStreamSize_, MiniSectorSize);
    miniFatSectors_ = chain(firstMiniFat, sectorsFor(miniSectors * 4, sectorSize_));
  }
}

void CompoundFile::readHeader() {
  if (!device_.seek(0))
    throw FormatError("cannot read the header");
  header_ = device_.read(512);
  if (header_.size() < 512 || !header_.startsWith(QByteArrayView(Signature, 8)))
    throw FormatError("no compound file signature");
  const BinaryReader header(header_);
  majorVersion_ = header.u16(0x1A);
  const uint16_t sectorShift = header.u16(0x1E);
  if (header.u16(0x1C) != 0xFFFE || header.u16(0x20) != 6 ||
      (sectorShift != 9 && sectorShift != 12))
    throw FormatError("unsupported compound file header");
  sectorSize_ = 1u << sectorShift;
  const uint64_t sectors =
      fileSize_ > sectorSize_
          ? sectorsFor(static_cast<uint64_t>(fileSize_) - sectorSize_, sectorSize_)
          : 0;
  sectorCount_ = static_cast<uint32_t>(std::min<uint64_t>(sectors, MaxRegularSector));
}

// The FAT sector numbers, only as many as are needed to describe the sectors
// the file really has: a larger count in the header cannot matter.
std::vector<uint32_t> CompoundFile::fatSectorIds() const {
  const BinaryReader header(header_);
  const uint32_t perSector = sectorSize_ / 4;
  const size_t wanted = std::min<size_t>(header.u32(0x2C), sectorsFor(sectorCount_, perSector));
  std::vector<uint32_t> ids;
  for (uint32_t i = 0; i < HeaderDifatEntries && ids.size() < wanted; ++i)
    ids.push_back(header.u32(0x4C + 4 * i));

  uint32_t next = header.u32(0x44);
  std::vector<bool> seen(sectorCount_);
  while (ids.size() < wanted) {
    if (next >= sectorCount_ || seen[next])
      throw FormatError("broken DIFAT chain");
    seen[next] = true;
    const QByteArray data = readSector(next);
    const BinaryReader difat(data);
    for (uint32_t i = 0; i + 1 < perSector && ids.size() < wanted; ++i)
      ids.push_back(difat.u32(4 * i));
    next = difat.u32(4 * (perSector - 1));
  }
  return ids;
}

void CompoundFile::readFat() {
  const std::vector<uint32_t> ids = fatSectorIds();
  fat_.reserve(ids.size() * (sectorSize_ / 4));
  for (uint32_t id : ids) {
    const QByteArray data = readSector(id);
    const BinaryReader sector(data);
    for (uint32_t i = 0; i < sectorSize_ / 4; ++i)
      fat_.push_back(sector.u32(4 * i));
  }
}

QByteArray CompoundFile::readSector(uint32_t sector) const {
  if (sector >= sectorCount_)
    throw FormatError("sector outside the file");
  if (sector == cachedSector_)
    return cachedSectorData_;
  const qint64 offset = (static_cast<qint64>(sector) + 1) * sectorSize_;
  if (!device_.seek(offset))
    throw FormatError("cannot seek to a sector");
  QByteArray data = device_.read(sectorSize_);
  if (data.isEmpty())
    throw FormatError("cannot read a sector");
  // The last sector of a file may be stored short.
  data.resize(sectorSize_, '\0');
  cachedSector_ = sector;
  cachedSectorData_ = data;
  return data;
}

// Follows a FAT chain until its end or until `wanted` sectors are collected.
std::vector<uint32_t> CompoundFile::chain(uint32_t start, size_t wanted) const {
  std::vector<uint32_t> sectors;
  std::vector<bool> seen(sectorCount_);
  uint32_t current = start;
  while (current != EndOfChain && sectors.size() < wanted) {
    if (current >= sectorCount_ || current >= fat_.size() || seen[current])
      throw FormatError("broken sector chain");
    seen[current] = true;
    sectors.push_back(current);
    current = fat_[current];
  }
  return sectors;
}

CompoundFile::Entry CompoundFile::entry(uint32_t index) const {
  const uint32_t perSector = sectorSize_ / DirectoryEntrySize;
  if (index / perSector >= directorySectors_.size())
    throw FormatError("directory entry outside the directory");
  const QByteArray data = readSector(directorySectors_[index / perSector]);
  const BinaryReader raw(
      QByteArrayView(data).sliced((index % perSector) * DirectoryEntrySize, DirectoryEntrySize));

  Entry e;
  const uint16_t nameBytes = raw.u16(64);
  qsizetype nameLength = 0;
  if (nameBytes >= 2 && nameBytes <= 64 && nameBytes % 2 == 0)
    nameLength = nameBytes / 2 - 1;
  else
    while (nameLength < 32 && raw.u16(2 * static_cast<uint64_t>(nameLength)) != 0)
      ++nameLength;
  for (qsizetype i = 0; i < nameLength; ++i)
    e.name.append(QChar(raw.u16(2 * static_cast<uint64_t>(i))));
  e.type = raw.u8(66);
  e.left = raw.u32(68);
  e.right = raw.u32(72);
  e.child = raw.u32(76);
  e.start = raw.u32(116);
  e.size = raw.u64(120);
  if (majorVersion_ == 3)
    e.size &= 0xFFFFFFFFu; // the high half is undefined in version 3 files
  return e;
}

// Visits the root's children until `visit` returns false. The whole tree is
// walked instead of trusting its order: writers do not all keep it sorted.
void CompoundFile::walkRootChildren(const std::function<bool(const Entry&)>& visit) const {
  const size_t entryCount = directorySectors_.size() * (sectorSize_ / DirectoryEntrySize);
  std::vector<bool> seen(entryCount);
  std::vector<uint32_t> pending{entry(0).child};
  while (!pending.empty()) {
    const uint32_t index = pending.back();
    pending.pop_back();
    if (index == NoStream)
      continue;
    if (index >= entryCount || seen[index])
      throw FormatError("broken directory tree");
    seen[index] = true;
    const Entry e = entry(index);
    if ((e.type == StreamEntry || e.type == StorageEntry) && !visit(e))
      return;
    pending.push_back(e.left);
    pending.push_back(e.right);
  }
}

void CompoundFile::preloadRootEntries(const QStringList& names) {
  std::map<QString, std::optional<Entry>> found;
  for (const QString& name : names)
    found.emplace(name.toCaseFolded(), std::nullopt);
  try {
    walkRootChildren([&](const Entry& e) {
      const auto it = found.find(e.name.toCaseFolded());
      if (it != found.end() && !it->second)
        it->second = e;
      return true;
    });
  } catch (const FormatError&) {
    // Names met before the break stay known; the others are looked up on
    // their own, and fail there as they would without this walk.
    std::erase_if(found, [](const auto& item) { return !item.second; });
  }
  preloaded_ = std::move(found);
}

std::optional<CompoundFile::Entry> CompoundFile::findRootChild(const QString& name) const {
  const auto known = preloaded_.find(name.toCaseFolded());
  if (known != preloaded_.end())
    return known->second;
  std::optional<Entry> match;
  walkRootChildren([&](const Entry& e) {
    if (e.name.compare(name, Qt::CaseInsensitive) == 0)
      match = e;
    return !match;
  });
  return match;
}

std::optional<QByteArray> CompoundFile::readRootStream(const QString& name, qint64 maxSize) const {
  const auto e = findRootChild(name);
  if (!e || e->type != StreamEntry)
    return std::nullopt;
  if (e->size > static_cast<uint64_t>(maxSize))
    throw FormatError("stream too large");
  if (e->size == 0)
    return QByteArray();
  return e->size < MiniStreamCutoff ? readMini(e->start, e->size) : readRegular(e->start, e->size);
}

bool CompoundFile::hasRootStream(const QString& name) const {
  const auto e = findRootChild(name);
  return e && e->type == StreamEntry;
}

bool CompoundFile::hasRootStorage(const QString& name) const {
  const auto e = findRootChild(name);
  return e && e->type == StorageEntry;
}

QByteArray CompoundFile::readRegular(uint32_t start, uint64_t size) const {
  const size_t needed = sectorsFor(size, sectorSize_);
  const std::vector<uint32_t> sectors = chain(start, needed);
  if (sectors.size() < needed)
    throw FormatError("stream shorter than its size");
  QByteArray data;
  data.reserve(static_cast<qsizetype>(needed) * sectorSize_);
  for (uint32_t sector : sectors)
    data.append(readSector(sector));
  data.truncate(static_cast<qsizetype>(size));
  return data;
}

uint32_t CompoundFile::miniFatNext(uint32_t miniSector) const {
  const uint32_t perSector = sectorSize_ / 4;
  if (miniSector / perSector >= miniFatSectors_.size())
    throw FormatError("mini sector outside the mini FAT");
  const QByteArray data = readSector(miniFatSectors_[miniSector / perSector]);
  return BinaryReader(data).u32(4 * static_cast<uint64_t>(miniSector % perSector));
}

QByteArray CompoundFile::readMini(uint32_t start, uint64_t size) const {
  const size_t needed = sectorsFor(size, MiniSectorSize);
  const uint64_t miniSectorCount = sectorsFor(miniStreamSize_, MiniSectorSize);
  QByteArray data;
  std::vector<uint32_t> visited;
  uint32_t current = start;
  while (static_cast<size_t>(data.size()) < needed * MiniSectorSize) {
    if (current >= miniSectorCount ||
        std::find(visited.begin(), visited.end(), current) != visited.end())
      throw FormatError("broken mini sector chain");
    visited.push_back(current);
    const uint64_t offset = static_cast<uint64_t>(current) * MiniSectorSize;
    if (offset / sectorSize_ >= miniStreamSectors_.size())
      throw FormatError("mini sector outside the mini stream");
    const QByteArray sector = readSector(miniStreamSectors_[offset / sectorSize_]);
    data.append(QByteArrayView(sector).sliced(static_cast<qsizetype>(offset % sectorSize_),
                                              MiniSectorSize));
    if (static_cast<size_t>(data.size()) < needed * MiniSectorSize)
      current = miniFatNext(current);
  }
  data.truncate(static_cast<qsizetype>(size));
  return data;
}
