#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// Writes zip archives as document packages are written, and archives that
// lie: an entry may declare another size or checksum than its data has, or a
// compression method the readers do not take.
class ZipWriter {
public:
  enum Method : uint16_t { Stored = 0, Deflated = 8, Bzip2 = 12 };

  ZipWriter& add(const QString& name, const QByteArray& data, Method method = Deflated);
  // What the last added entry declares instead of the truth.
  ZipWriter& declareSize(uint32_t uncompressedSize);
  ZipWriter& declareCrc(uint32_t crc);

  QByteArray build() const;

private:
  struct Entry {
    QByteArray name;
    QByteArray stored; // the bytes as they are in the archive
    Method method;
    uint32_t crc;
    uint32_t size;
  };
  std::vector<Entry> entries_;
};
