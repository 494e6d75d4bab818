#pragma once

#include "PanelDropPort.h"

#include <functional>

class DropDispatcher;

// The panel's hovering and dropping, handed to the drop dispatcher.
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
  DropDispatcher& dispatcher_;
  std::function<void()> dropFinished_;
};
