#pragma once

#include "PanelStore.h"

// The panel's keys in the ini file in use: section "WindowFD" and
// "Condition" Trns_Num.
class IniPanelStore : public PanelStore {
public:
  explicit IniPanelStore(const TDropSettings& settings)
      : settings_(settings) {}

  WindowGeometry readGeometry() override;
  StoreResult write(const WindowIni::PanelState& state) override;

private:
  const TDropSettings& settings_;
};
