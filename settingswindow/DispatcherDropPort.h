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

private:
  struct Waiting {
    int zone;
    QStringList paths;
  };

  void enter(int zone);

  DropDispatcher& dispatcher_;
  std::function<void()> dropFinished_;
  bool running_ = false;
  int hovered_ = 0; // the zone under a drag while a drop runs
  QList<Waiting> waiting_;
};
