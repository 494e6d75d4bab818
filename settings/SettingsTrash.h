#pragma once

#include <QString>

namespace SettingsTrash {

bool moveToTrash(const QString& path);

} // namespace SettingsTrash
