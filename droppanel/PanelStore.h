#pragma once

#include "TDropSettings.h"

// Where the drop panel keeps its place, its size and its transparency
// between showings. Every call reads or writes the store at that moment.
class PanelStore {
public:
  virtual ~PanelStore() = default;
  virtual WindowGeometry readGeometry() = 0;
  virtual int readTrnsNum() = 0;
  virtual void writePosition(int left, int top) = 0;
  virtual void writeSize(int width, int height) = 0;
  virtual void writeTrnsNum(int trnsNum) = 0;
};
