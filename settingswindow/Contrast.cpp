/*
 * Computes the relative luminance of colours and the contrast ratio between two of them, and moves
 * a text colour toward black or white in steps until it reaches a minimum ratio against a
 * background. The two helpers in the anonymous namespace do the channel linearisation and the
 * colour mixing that the public functions build on.
 */
#include "Contrast.h"

#include <algorithm>
#include <cmath>

namespace {

double channel(double value) {
  return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

QColor mixed(const QColor& from, const QColor& to, double share) {
  const auto mix = [share](double a, double b) { return a + (b - a) * share; };
  return QColor::fromRgbF(float(mix(from.redF(), to.redF())),
                          float(mix(from.greenF(), to.greenF())),
                          float(mix(from.blueF(), to.blueF())), from.alphaF());
}

} // namespace

namespace Contrast {

double luminance(const QColor& color) {
  const QColor c = color.toRgb();
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double ratio(const QColor& a, const QColor& b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  // Lighter over darker, so the order of a and b does not matter: equal colours give 1, and black
  // against white gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readable(const QColor& text, const QColor& background, double minimum) {
  if (ratio(text, background) >= minimum)
    return text;
  const QColor black(Qt::black);
  const QColor white(Qt::white);
  // The end colour is whichever of black or white contrasts more with the background; a tie goes
  // to black.
  const QColor toward = ratio(black, background) >= ratio(white, background) ? black : white;
  // Small steps keep as much of the designed colour as the minimum allows.
  for (int step = 1; step <= 20; ++step) {
    // Step 1 is 5% of the way toward the end colour and step 20 is the end colour itself; alpha
    // stays that of the text.
    const QColor candidate = mixed(text, toward, step / 20.0);
    if (ratio(candidate, background) >= minimum)
      return candidate.toRgb();
  }
  // Reached only when even the pure end colour falls short, as with a minimum above what black or
  // white can give on that background.
  return toward;
}

} // namespace Contrast
