#pragma once

#include <QString>

#include <filesystem>
#include <optional>

// The one crossing between QString paths and the platform layer's paths.
// A name that is not valid UTF-8 on disk has no faithful QString form: such a
// path is refused (nullopt) rather than mapped to another file.
std::filesystem::path toFsPath(const QString& path);
std::optional<QString> fromFsPath(const std::filesystem::path& path);
