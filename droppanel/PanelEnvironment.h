#pragma once

#include <QSize>

#include <functional>

// The screen facts the panel depends on, replaceable where a test needs a
// given density or monitor arrangement.
struct PanelEnvironment {
  // Horizontal pixels per inch of the screen the panel is on.
  std::function<double()> dpi;
  // Width and height of all monitors together, from the origin.
  std::function<QSize()> virtualScreen;

  static PanelEnvironment fromSystem();
};
