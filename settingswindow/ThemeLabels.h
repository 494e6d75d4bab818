#pragma once

class QWidget;

// The labels of the settings window under a theme: bold notes, navy section
// headings where the theme lets their own colour show, and the colours of the
// origin note, the copy-limit note, the zone colour legend and the colour
// group, which the theme's palette decides otherwise.
namespace ThemeLabels {

void apply(QWidget& window, int styleNum);

} // namespace ThemeLabels
