#pragma once

// Where the drop panel keeps its place, its size and its transparency
// between showings. Every call reads or writes the store at that moment.
struct PanelGeometry {
  int left = 50;
  int top = 50;
  int width = 150;
  int height = 243;
};

class PanelStore {
public:
  virtual ~PanelStore() = default;
  virtual PanelGeometry readGeometry() = 0;
  virtual int readTrnsNum() = 0;
  virtual void writePosition(int left, int top) = 0;
  virtual void writeSize(int width, int height) = 0;
  virtual void writeTrnsNum(int trnsNum) = 0;
};
