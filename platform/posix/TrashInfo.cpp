/*
 * Builds the names items take in the trash and the text of their .trashinfo files. trashName
 * splits a name at its last dot into stem and extension, adds " (n)" from the second attempt on,
 * and cuts the stem with cut so that the whole fits the limit. trashInfoText percent-encodes the
 * path and stamps the local time.
 */
#include "TrashInfo.h"

namespace platform::posix {

namespace {

bool continuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The first bytes of text, at most size of them, ending on a character.
std::string cut(const std::string& text, std::size_t size) {
  if (text.size() <= size)
    return text;
  // text[size] is the first byte dropped; while it continues a character, the cut moves back so
  // that no character is split.
  while (size > 0 && continuationByte(text[size]))
    --size;
  return text.substr(0, size);
}

} // namespace

std::string trashName(const std::string& name, int attempt, std::size_t limit) {
  const std::string number = attempt <= 1 ? std::string() : " (" + std::to_string(attempt) + ")";
  // A leading dot is a hidden name, not an extension.
  const std::size_t dot = name.rfind('.');
  const bool hasExtension = dot != std::string::npos && dot > 0;
  std::string stem = hasExtension ? name.substr(0, dot) : name;
  std::string extension = hasExtension ? name.substr(dot) : std::string();
  // When the number and the extension leave no room, the extension is given up and the whole name
  // becomes the stem.
  if (number.size() + extension.size() >= limit) {
    stem = name;
    extension.clear();
  }
  // Example: "report.tar.gz", attempt 3, limit 12: number " (3)" (4 bytes) plus ".gz" (3) leaves
  // room 5, giving "repor (3).gz", 12 bytes. The room is clamped at zero instead of wrapping below
  // it.
  const std::size_t room =
      limit > number.size() + extension.size() ? limit - number.size() - extension.size() : 0;
  return cut(stem, room) + number + extension;
}

std::string percentEncoded(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(path.size());
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                       (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                       byte == '~' || byte == '/';
    if (plain) {
      out += c;
    } else {
      out += '%';
      // High nibble first, then low: a space (0x20) becomes "%20".
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

std::string trashInfoText(const std::string& path, std::time_t when) {
  struct tm local {};
  localtime_r(&when, &local);
  char date[32] = {};
  // The date carries no time zone, so it is read as local time.
  std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
  return "[Trash Info]\nPath=" + percentEncoded(path) + "\nDeletionDate=" + date + "\n";
}

} // namespace platform::posix
