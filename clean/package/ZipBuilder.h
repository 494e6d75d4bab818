#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

struct zip;
struct zip_source;

// Builds a zip archive in memory, entry after entry, each with the same
// neutral date (1980-01-01 00:00) and no system-specific attributes. Every
// failure throws FormatError.
class ZipBuilder {
public:
  ZipBuilder();
  ~ZipBuilder();
  ZipBuilder(const ZipBuilder&) = delete;
  ZipBuilder& operator=(const ZipBuilder&) = delete;

  void addFile(const QString& name, const QByteArray& data, bool stored = false);
  void addFolder(const QString& name);
  // The whole archive; the builder takes no more entries after it.
  QByteArray finish();

private:
  void neutralize(qint64 index, bool stored);
  [[noreturn]] void fail() const;

  zip_source* buffer_ = nullptr;
  zip* zip_ = nullptr;
  QList<QByteArray> data_; // libzip reads the entries only when the archive is closed
};
