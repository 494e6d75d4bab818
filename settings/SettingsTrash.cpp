#include "SettingsTrash.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace SettingsTrash {

bool moveToTrash(const QString& path) {
  // Without the data folder the trash lives in, QFile makes one in the
  // current folder instead.
  const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (dataHome.isEmpty() || !QDir().mkpath(dataHome))
    return false;
  return QFile::moveToTrash(path);
}

} // namespace SettingsTrash
