#pragma once

#include <QString>

// For checks from outside only, where no screen can be read (a Wayland
// compositor without a screenshot tool): with TESSALY_PROBE_SHOTS=FOLDER the
// program draws each visible window into FOLDER/<object name>.png once the
// start-up has settled, and prints "shot NAME WIDTHxHEIGHT" for each and
// "tray 0|1" (whether the desktop offers a tray).
namespace ShotProbe {

void installIfAsked();

} // namespace ShotProbe
