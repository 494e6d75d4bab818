#pragma once

#include "StoreResult.h"
#include "TDropSettings.h"
#include "WindowIni.h"

// Where the drop panel keeps its place and size between showings, and the
// transparency it was shown with. Every call reads or writes the store at
// that moment.
class PanelStore {
public:
  virtual ~PanelStore() = default;
  virtual WindowGeometry readGeometry() = 0;
  // Everything the panel keeps, in one write.
  virtual StoreResult write(const WindowIni::PanelState& state) = 0;
};
