#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

struct zip;

// Read-only view of a zip archive from an untrusted file. Entries are found
// by name and read into memory, never extracted. What one entry may inflate
// to is counted while inflating, whatever its headers declare; only stored
// and deflated entries are read, and an archive with more entries than any
// document package needs is refused. Every refusal throws FormatError.
class ZipArchive {
public:
  static constexpr qint64 kMaxEntrySize = 4 * 1024 * 1024;
  static constexpr int64_t kMaxEntries = 65535;

  // Throws FormatError when the file or the bytes hold no readable archive.
  explicit ZipArchive(const QString& fileName);
  explicit ZipArchive(QByteArray bytes);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // Whether an entry of this name exists; names compare ignoring ASCII case.
  bool contains(const QString& name) const;
  // The whole content of the named entry, nullopt when there is none. Throws
  // FormatError when the entry cannot be read whole within kMaxEntrySize.
  std::optional<QByteArray> read(const QString& name) const;
  // The names of all entries, in the archive's order.
  QStringList names() const;

private:
  int64_t locate(const QString& name) const;
  QByteArray readIndex(uint64_t index) const;

  QByteArray bytes_; // the archive itself when it was opened from memory
  zip* zip_ = nullptr;
};
