#include "SettingsTrash.h"

#include "NativePath.h"
#include "Trash.h"

namespace SettingsTrash {

bool moveToTrash(const QString& path) {
  return platform::moveToTrash(platform::fs::path(toNativePath(path).toStdString())).ok();
}

} // namespace SettingsTrash
