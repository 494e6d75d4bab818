#pragma once

#include "PanelStore.h"

// The drop panel's writes, held back once the user chose to take over the
// existing common configuration (common_ConfigFlg false): the program then
// restarts without saving anything, and the panel's place must not reach
// the common settings either.
class PanelStoreGate : public PanelStore {
public:
  PanelStoreGate(PanelStore& store, const TDropSettings& settings)
      : store_(store)
      , settings_(settings) {}

  WindowGeometry readGeometry() override { return store_.readGeometry(); }
  StoreResult write(const WindowIni::PanelState& state) override {
    return settings_.common_ConfigFlg ? store_.write(state) : StoreResult::success();
  }

private:
  PanelStore& store_;
  const TDropSettings& settings_;
};
