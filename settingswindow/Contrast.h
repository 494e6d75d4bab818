#pragma once

#include <QColor>

// Text contrast as WCAG 2 measures it: relative luminance of sRGB colours and
// the ratio (L1 + 0.05) / (L2 + 0.05) of the lighter to the darker.
namespace Contrast {

inline constexpr double kMinimum = 4.5;

double luminance(const QColor& color);
double ratio(const QColor& a, const QColor& b);
// The colour as it is where it reads at the minimum on the background, else
// the same hue darkened (on light backgrounds) or lightened until it does.
QColor readable(const QColor& text, const QColor& background, double minimum = kMinimum);

} // namespace Contrast
