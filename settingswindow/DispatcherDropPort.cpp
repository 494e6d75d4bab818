#include "DispatcherDropPort.h"

#include "DropDispatcher.h"

void DispatcherDropPort::resetZone() {
  dispatcher_.panelCreated();
}

void DispatcherDropPort::zoneEntered(int zone) {
  dispatcher_.zoneEntered(zone);
}

void DispatcherDropPort::zoneLeft(int) {
  dispatcher_.zoneLeft();
}

void DispatcherDropPort::backgroundEntered() {
  dispatcher_.backgroundEntered();
}

void DispatcherDropPort::backgroundLeft() {
  dispatcher_.backgroundLeft();
}

void DispatcherDropPort::drop(const QStringList& paths) {
  dispatcher_.drop(paths);
  if (dropFinished_)
    dropFinished_();
}
