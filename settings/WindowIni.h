#pragma once

#include "StoreResult.h"
#include "TDropSettings.h"

#include <QPoint>
#include <QSize>

#include <optional>

// The keys that the drop panel and the property window keep in the ini file
// for themselves. They write them at any time, whatever common_ConfigFlg says.
class WindowIni {
public:
  enum class Window { DropPanel, PropertyWindow }; // sections "WindowFD", "WindowPC"

  // What the drop panel keeps when it goes: its place and size, each unless
  // it is held fixed, and the transparency in section "Condition".
  struct PanelState {
    std::optional<QPoint> position;
    std::optional<QSize> size;
    int trnsNum = 25;
  };

  static WindowGeometry defaults(Window window);
  static WindowGeometry readGeometry(const TDropSettings& settings, Window window);
  static StoreResult writeGeometry(const TDropSettings& settings, Window window,
                                   const WindowGeometry& geometry);
  // One write of the file, whatever the state holds.
  static StoreResult writePanelState(const TDropSettings& settings, const PanelState& state);
};
