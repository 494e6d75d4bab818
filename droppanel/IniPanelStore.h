#pragma once

#include "PanelStore.h"

// The panel's keys in the ini file in use: section "WindowFD" and its own
// copy of "Condition" Trns_Num. A write that fails leaves the panel as it
// is; the next hide or close writes again.
class IniPanelStore : public PanelStore {
public:
  explicit IniPanelStore(const TDropSettings& settings)
      : settings_(settings) {}

  WindowGeometry readGeometry() override;
  int readTrnsNum() override;
  void writePosition(int left, int top) override;
  void writeSize(int width, int height) override;
  void writeTrnsNum(int trnsNum) override;

private:
  const TDropSettings& settings_;
};
