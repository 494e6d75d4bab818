#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// Writes small compound files (version 3 with 512-byte sectors or version 4
// with 4096-byte sectors, no DIFAT sectors) whose streams and storages sit
// directly below the root. Streams under 4096 bytes go to the mini stream, as
// real writers put them.
class CompoundFileWriter {
public:
  explicit CompoundFileWriter(int majorVersion = 3);

  CompoundFileWriter& addStream(const QString& name, const QByteArray& data);
  CompoundFileWriter& addStorage(const QString& name);
  QByteArray build() const;

  // In a version 3 file the FAT is sector 0, at this file offset; the
  // directory follows it in sector 1.
  static constexpr int FatOffset = 512;
  static constexpr int DirectorySector = 1;

private:
  struct Item {
    QString name;
    QByteArray data;
    bool storage = false;
  };
  int majorVersion_;
  std::vector<Item> items_;
};
