#pragma once

#include <QFont>

#include <optional>

// The two dialogs of the Property page; tests answer them without showing
// anything. Nothing comes back when the user cancels.
class TabDialogs {
public:
  virtual ~TabDialogs() = default;
  // Colour values are 32 bits: 0x00BBGGRR and the colour-space tag 4 on top.
  virtual std::optional<int> chooseColor(int value) = 0;
  virtual std::optional<QFont> chooseFont(const QFont& font) = 0;
};
