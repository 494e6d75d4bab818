#pragma once

#include <cstddef>
#include <ctime>
#include <string>

// The names and the .trashinfo text of the trash.
namespace platform::posix {

inline constexpr std::string_view kTrashInfoSuffix = ".trashinfo";

// The name an item takes in the trash at the given attempt: its own name
// first, then "stem (2).ext", "stem (3).ext" ... The stem is cut so that
// the result has at most limit bytes, never inside a UTF-8 character; the
// extension is kept unless it alone leaves no room.
std::string trashName(const std::string& name, int attempt, std::size_t limit);

// Bytes other than letters, digits, "-._~" and "/" as %XX.
std::string percentEncoded(const std::string& path);

// The .trashinfo text for an item that stood at path (absolute, or relative
// to the top of its mount), removed at the given time (local time).
std::string trashInfoText(const std::string& path, std::time_t when);

} // namespace platform::posix
