#pragma once

#include "PanelStore.h"

#include <functional>

// The drop panel's writes, held back once the user chose to take over the
// existing common configuration (common_ConfigFlg false): the program then
// restarts without saving anything, and the panel's place must not reach
// the common settings either. mayWrite, when given, holds them back as the
// settings window's saves are held back (common settings the user may not
// change, and chose to keep).
class PanelStoreGate : public PanelStore {
public:
  using MayWrite = std::function<bool(TDropSettings&)>;
  PanelStoreGate(PanelStore& store, TDropSettings& settings, MayWrite mayWrite = {})
      : store_(store)
      , settings_(settings)
      , mayWrite_(std::move(mayWrite)) {}

  WindowGeometry readGeometry() override { return store_.readGeometry(); }
  StoreResult write(const WindowIni::PanelState& state) override {
    if (!settings_.common_ConfigFlg || (mayWrite_ && !mayWrite_(settings_)))
      return StoreResult::success();
    return store_.write(state);
  }

private:
  PanelStore& store_;
  TDropSettings& settings_;
  MayWrite mayWrite_;
};
