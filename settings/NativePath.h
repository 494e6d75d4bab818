#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string_view>

// The one crossing between QString paths and the bytes the platform layer
// hands to the system (UTF-8, NUL-terminated by QByteArray). A path with a
// NUL inside becomes the empty path, which every system call refuses.
// A name that is not valid UTF-8 on disk has no faithful QString form: such a
// name is refused (nullopt) rather than mapped to another file.
QByteArray toNativePath(const QString& path);
std::optional<QString> fromNativePath(std::string_view native);
