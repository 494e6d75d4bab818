#pragma once

#include <QStringList>

// How the drop panel hands hovering and dropping on to the file operations:
// a zone 1..9 entered or left, the background entered or left, and the
// local paths of one drop in their order.
class PanelDropPort {
public:
  virtual ~PanelDropPort() = default;
  virtual void resetZone() = 0;
  virtual void zoneEntered(int zone) = 0;
  virtual void zoneLeft(int zone) = 0;
  virtual void backgroundEntered() = 0;
  virtual void backgroundLeft() = 0;
  virtual void drop(const QStringList& paths) = 0;
};
