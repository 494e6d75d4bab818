#pragma once

#include "StoreResult.h"
#include "TDropSettings.h"

// The keys that the drop panel and the property window keep in the ini file
// for themselves. They write them at any time, whatever common_ConfigFlg says.
class WindowIni {
public:
  enum class Window { DropPanel, PropertyWindow }; // sections "WindowFD", "WindowPC"

  static WindowGeometry defaults(Window window);
  static WindowGeometry readGeometry(const TDropSettings& settings, Window window);
  static StoreResult writePosition(const TDropSettings& settings, Window window, int left, int top);
  static StoreResult writeSize(const TDropSettings& settings, Window window, int width, int height);
  static StoreResult writeGeometry(const TDropSettings& settings, Window window,
                                   const WindowGeometry& geometry);

  // The drop panel's own copy of Trns_Num, in section "Condition".
  static int readPanelTrnsNum(const TDropSettings& settings);
  static StoreResult writePanelTrnsNum(const TDropSettings& settings, int trnsNum);
};
