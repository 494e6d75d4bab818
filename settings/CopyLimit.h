#pragma once

#include <QString>

#include <optional>

class UserPort;
struct TDropSettings;

// The folder copy limit as the settings window edits it: the multiplier
// S_Mag, the copy stopping at 10 x S_Mag files.
class CopyLimit {
public:
  // The multiplier typed by the user, or nothing for anything but a whole
  // decimal number of at least 1 whose limit still fits in 32 bits.
  static std::optional<int> parse(const QString& text);
  // Stores a valid entry in S_Mag and marks the settings changed; otherwise
  // tells the user and leaves S_Mag as it was.
  static bool apply(TDropSettings& settings, UserPort& user, const QString& text);
};
