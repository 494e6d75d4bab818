#pragma once

#include "PanelDropPort.h"

#include <QList>

#include <functional>

class DropDispatcher;

// The panel's hovering and dropping, handed to the drop dispatcher. One drop
// runs at a time for the whole program: while it lets events run, a panel
// built anew meanwhile must not move the zone the running drop reads, and a
// drop on that panel waits for the running one and then meets its own zone.
class DispatcherDropPort : public PanelDropPort {
public:
  DispatcherDropPort(DropDispatcher& dispatcher, std::function<void()> dropFinished)
      : dispatcher_(dispatcher)
      , dropFinished_(std::move(dropFinished)) {}

  void resetZone() override;
  void zoneEntered(int zone) override;
  void zoneLeft(int zone) override;
  void backgroundEntered() override;
  void backgroundLeft() override;
  void drop(const QStringList& paths) override;
  // A drop on the zone from outside the panel (the command line of a later
  // start). A drag over the panel meanwhile keeps its zone.
  void dropOn(int zone, const QStringList& paths);

private:
  struct Waiting {
    int zone;
    QStringList paths;
  };

  void enter(int zone);
  // hovered: the zone under the drag as the run starts.
  void runAll(const QStringList& paths, int hovered);

  DropDispatcher& dispatcher_;
  std::function<void()> dropFinished_;
  bool running_ = false;
  int hovered_ = 0; // the zone under a drag while a drop runs
  QList<Waiting> waiting_;
};
