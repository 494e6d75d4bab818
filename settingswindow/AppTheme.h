#pragma once

#include <QColor>

// The five themes as Qt styles and palettes: 0 the platform's own, 1 Fusion
// light, 2 Fusion dark, 3 Fusion with a cool light palette, 4 the "Windows"
// style. Applied to the whole application before any window is shown.
namespace AppTheme {

inline constexpr int kCount = 5;

bool isTheme(int styleNum);
// Sets style and palette; a number outside 0 to 4 sets none and leaves the
// platform's own.
void apply(int styleNum);

// The system colours the label styling names, in the applied palette.
QColor hotLight();      // links
QColor activeCaption(); // the active window's caption

} // namespace AppTheme
