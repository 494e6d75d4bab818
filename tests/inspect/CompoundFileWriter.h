#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// Writes small version-3 compound files (512-byte sectors, no DIFAT sectors)
// whose streams and storages sit directly below the root. Streams under
// 4096 bytes go to the mini stream, as real writers put them.
class CompoundFileWriter {
public:
  CompoundFileWriter& addStream(const QString& name, const QByteArray& data);
  CompoundFileWriter& addStorage(const QString& name);
  QByteArray build() const;

  // The FAT is always sector 0, at this file offset; the directory follows
  // it in sector 1.
  static constexpr int FatOffset = 512;
  static constexpr int DirectorySector = 1;

private:
  struct Item {
    QString name;
    QByteArray data;
    bool storage = false;
  };
  std::vector<Item> items_;
};
