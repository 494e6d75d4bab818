#pragma once

#include <QString>

struct TDropSettings;

namespace CliSettings {

// Loads the settings the desktop program finds at start, with its interface
// language, or those of configDir when one is given. False with the reason
// when configDir cannot be read.
bool load(TDropSettings& settings, const QString& configDir, QString& error);

} // namespace CliSettings
