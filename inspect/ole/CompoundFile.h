#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QIODevice;

// Read-only view of an OLE compound file on a random-access device. Only the
// entries directly below the root storage are reachable, which is where
// property-set streams live. Sector tables are loaded only as far as the file
// reaches, chains are followed with loop detection, and every structure is
// checked against the file's size before use: malformed input throws
// FormatError, and memory stays proportional to the file's size.
class CompoundFile {
public:
  // Reads the header and the sector tables. Throws FormatError when the
  // device does not hold a compound file.
  explicit CompoundFile(QIODevice& device);

  // Finds these names below the root in one walk of the directory, so that
  // looking them up later costs no further walk.
  void preloadRootEntries(const QStringList& names);

  // The content of the named stream below the root, nullopt when the root
  // holds no stream of that name. A stream larger than maxSize throws.
  std::optional<QByteArray> readRootStream(const QString& name, qint64 maxSize) const;

  // Whether the root holds a stream of this name, whatever its size.
  bool hasRootStream(const QString& name) const;
  // Whether the root holds a storage (a folder of streams) of this name.
  bool hasRootStorage(const QString& name) const;

private:
  struct Entry {
    QString name;
    uint8_t type = 0;
    uint32_t left = 0;
    uint32_t right = 0;
    uint32_t child = 0;
    uint32_t start = 0;
    uint64_t size = 0;
  };

  void readHeader();
  void readFat();
  std::vector<uint32_t> fatSectorIds() const;
  QByteArray readSector(uint32_t sector) const;
  std::vector<uint32_t> chain(uint32_t start, size_t wanted) const;
  Entry entry(uint32_t index) const;
  void walkRootChildren(const std::function<bool(const Entry&)>& visit) const;
  std::optional<Entry> findRootChild(const QString& name) const;
  uint32_t miniFatNext(uint32_t miniSector) const;
  QByteArray readRegular(uint32_t start, uint64_t size) const;
  QByteArray readMini(uint32_t start, uint64_t size) const;

  QIODevice& device_;
  qint64 fileSize_ = 0;
  uint16_t majorVersion_ = 3;
  uint32_t sectorSize_ = 512;
  uint32_t sectorCount_ = 0;
  QByteArray header_;
  std::vector<uint32_t> fat_;
  std::vector<uint32_t> directorySectors_;
  std::vector<uint32_t> miniFatSectors_;
  std::vector<uint32_t> miniStreamSectors_;
  uint64_t miniStreamSize_ = 0;
  std::map<QString, std::optional<Entry>> preloaded_; // by case-folded name
  mutable uint32_t cachedSector_ = 0xFFFFFFFF;
  mutable QByteArray cachedSectorData_;
};
