#include "CompoundFileWriter.h"

#include <QtEndian>

#include <stdexcept>

namespace {

constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 FreeSector = 0xFFFFFFFF;
constexpr quint32 FatSector = 0xFFFFFFFD;
constexpr int SectorSize = 512;
constexpr int MiniSectorSize = 64;
constexpr int Cutoff = 4096;

void put16(QByteArray& data, qsizetype at, quint16 value) {
  qToLittleEndian(value, data.data() + at);
}
void put32(QByteArray& data, qsizetype at, quint32 value) {
  qToLittleEndian(value, data.data() + at);
}
void put64(QByteArray& data, qsizetype at, quint64 value) {
  qToLittleEndian(value, data.data() + at);
}

int sectorsFor(qsizetype bytes, int size) {
  return static_cast<int>((bytes + size - 1) / size);
}

QByteArray padded(QByteArray data, int size) {
  data.append(QByteArray((size - data.size() % size) % size, '\0'));
  return data;
}

// Appends a chain of `count` consecutive sectors starting at `first`.
void chain(std::vector<quint32>& table, int first, int count) {
  for (int i = 0; i < count; ++i)
    table[first + i] = i + 1 < count ? first + i + 1 : EndOfChain;
}

QByteArray directoryEntry(const QString& name, quint8 type, quint32 child, quint32 right,
                          quint32 start, quint64 size) {
  QByteArray entry(128, '\0');
  for (qsizetype i = 0; i < name.size(); ++i)
    put16(entry, 2 * i, name[i].unicode());
  put16(entry, 64, static_cast<quint16>((name.size() + 1) * 2));
  entry[66] = static_cast<char>(type);
  entry[67] = 1; // black
  put32(entry, 68, FreeSector);
  put32(entry, 72, right);
  put32(entry, 76, child);
  put32(entry, 116, start);
  put64(entry, 120, size);
  return entry;
}

} // namespace

CompoundFileWriter& CompoundFileWriter::addStream(const QString& name, const QByteArray& data) {
  items_.push_back({name, data, false});
  return *this;
}

CompoundFileWriter& CompoundFileWriter::addStorage(const QString& name) {
  items_.push_back({name, QByteArray(), true});
  return *this;
}

QByteArray CompoundFileWriter::build() const {
  // Place the small streams in the mini stream, the others in sectors.
  QByteArray miniStream;
  std::vector<quint32> miniFat;
  struct Placement {
    bool regular = false;
    quint32 start = EndOfChain; // regular: relative to the first stream sector
  };
  std::vector<Placement> placements;
  QByteArray regular;
  std::vector<std::pair<int, int>> regularRuns; // first sector (relative), count
  for (const Item& item : items_) {
    if (item.storage || item.data.isEmpty()) {
      placements.push_back({});
    } else if (item.data.size() < Cutoff) {
      const int first = static_cast<int>(miniStream.size() / MiniSectorSize);
      const int count = sectorsFor(item.data.size(), MiniSectorSize);
      miniFat.resize(first + count);
      chain(miniFat, first, count);
      miniStream.append(padded(item.data, MiniSectorSize));
      placements.push_back({false, static_cast<quint32>(first)});
    } else {
      const int first = static_cast<int>(regular.size() / SectorSize);
      regularRuns.push_back({first, sectorsFor(item.data.size(), SectorSize)});
      regular.append(padded(item.data, SectorSize));
      placements.push_back({true, static_cast<quint32>(first)});
    }
  }

  const int directorySectors =
      sectorsFor(static_cast<qsizetype>(items_.size() + 1) * 128, SectorSize);
  const int miniFatSectors = sectorsFor(static_cast<qsizetype>(miniFat.size()) * 4, SectorSize);
  const int miniStreamSectors = sectorsFor(miniStream.size(), SectorSize);
  const int regularSectors = static_cast<int>(regular.size() / SectorSize);
  const int dataSectors = directorySectors + miniFatSectors + miniStreamSectors + regularSectors;
  int fatSectors = 1;
  while (fatSectors * (SectorSize / 4) < fatSectors + dataSectors)
    ++fatSectors;
  if (fatSectors > 109)
    throw std::length_error("test compound file too large");

  const int directoryStart = fatSectors;
  const int miniFatStart = directoryStart + directorySectors;
  const int miniStreamStart = miniFatStart + miniFatSectors;
  const int regularStart = miniStreamStart + miniStreamSectors;

  std::vector<quint32> fat(fatSectors * (SectorSize / 4), FreeSector);
  for (int i = 0; i < fatSectors; ++i)
    fat[i] = FatSector;
  chain(fat, directoryStart, directorySectors);
  chain(fat, miniFatStart, miniFatSectors);
  chain(fat, miniStreamStart, miniStreamSectors);
  for (const auto& [first, count] : regularRuns)
    chain(fat, regularStart + first, count);

  QByteArray header(SectorSize, '\0');
  header.replace(0, 8, QByteArray::fromHex("D0CF11E0A1B11AE1"));
  put16(header, 0x18, 0x3E);
  put16(header, 0x1A, 3);
  put16(header, 0x1C, 0xFFFE);
  put16(header, 0x1E, 9);
  put16(header, 0x20, 6);
  put32(header, 0x2C, fatSectors);
  put32(header, 0x30, directoryStart);
  put32(header, 0x38, Cutoff);
  put32(header, 0x3C, miniFatSectors ? miniFatStart : EndOfChain);
  put32(header, 0x40, miniFatSectors);
  put32(header, 0x44, EndOfChain);
  for (int i = 0; i < 109; ++i)
    put32(header, 0x4C + 4 * i, i < fatSectors ? i : FreeSector);

  // The root's children hang in a chain of right siblings.
  QByteArray directory =
      directoryEntry(QStringLiteral("Root Entry"), 5, items_.empty() ? FreeSector : 1, FreeSector,
                     miniStreamSectors ? miniStreamStart : EndOfChain, miniStream.size());
  for (size_t i = 0; i < items_.size(); ++i) {
    const Item& item = items_[i];
    const Placement& place = placements[i];
    const quint32 start = place.regular ? regularStart + place.start : place.start;
    const quint32 right = i + 1 < items_.size() ? static_cast<quint32>(i + 2) : FreeSector;
    directory.append(directoryEntry(item.name, item.storage ? 1 : 2, FreeSector, right, start,
                                    item.data.size()));
  }
  QByteArray fatBytes(fatSectors * SectorSize, '\0');
  for (size_t i = 0; i < fat.size(); ++i)
    put32(fatBytes, static_cast<qsizetype>(4 * i), fat[i]);
  QByteArray miniFatBytes(miniFatSectors * SectorSize, '\xFF');
  for (size_t i = 0; i < miniFat.size(); ++i)
    put32(miniFatBytes, static_cast<qsizetype>(4 * i), miniFat[i]);

  return header + fatBytes + padded(directory, SectorSize) + miniFatBytes +
         padded(miniStream, SectorSize) + regular;
}
