#pragma once

#include <QString>

// For installation checks only: with TESSALY_PROBE_BUNDLE set, the program
// prints what it found of what comes with it, once its window is made:
// "help PATH", "config PATH" (the initial settings) and "window TITLE" (in
// the interface language, so from the translation when it is English).
namespace BundleProbe {

void reportIfAsked(const QString& helpFile, const QString& initialSettings,
                   const QString& windowTitle);

} // namespace BundleProbe
