/*
 * Passes the panel's hover and drop events to the dispatcher, except while a drop runs: then
 * hovering only moves hovered_ and each further drop is queued with its zone. runAll works through
 * the queue in arrival order, entering each drop's zone first, then enters the zone hovered at the
 * end and calls dropFinished_.
 */
#include "DispatcherDropPort.h"

#include "DropDispatcher.h"

void DispatcherDropPort::resetZone() {
  // During a run, 0 stands for the background, because enter treats any zone of 0 or below as the
  // background.
  if (running_)
    hovered_ = 0;
  else
    dispatcher_.panelCreated();
}

void DispatcherDropPort::zoneEntered(int zone) {
  if (running_)
    hovered_ = zone;
  else
    dispatcher_.zoneEntered(zone);
}

void DispatcherDropPort::zoneLeft(int) {
  if (!running_)
    dispatcher_.zoneLeft();
}

void DispatcherDropPort::backgroundEntered() {
  if (running_)
    hovered_ = 0;
  else
    dispatcher_.backgroundEntered();
}

void DispatcherDropPort::backgroundLeft() {
  if (running_)
    hovered_ = 0;
  else
    dispatcher_.backgroundLeft();
}

void DispatcherDropPort::enter(int zone) {
  if (zone > 0)
    dispatcher_.zoneEntered(zone);
  else
    dispatcher_.backgroundEntered();
}

void DispatcherDropPort::drop(const QStringList& paths) {
  if (running_) {
    waiting_.append({hovered_, paths});
    return;
  }
  // The zone under the drag now is the one to restore once the run ends.
  runAll(paths, dispatcher_.bxNo());
}

void DispatcherDropPort::dropOn(int zone, const QStringList& paths) {
  if (running_) {
    waiting_.append({zone, paths});
    return;
  }
  // Read before zoneEntered moves the dispatcher to the target zone, so that the zone under the
  // drag can be restored after the run.
  const int dragged = dispatcher_.bxNo();
  dispatcher_.zoneEntered(zone);
  runAll(paths, dragged);
}

void DispatcherDropPort::runAll(const QStringList& paths, int hovered) {
  // While the drops run hovering only moves hovered_.
  hovered_ = hovered;
  running_ = true;
  dispatcher_.drop(paths);
  // Drops queued while a queued drop runs are appended here too, so the loop ends only when none
  // are left.
  while (!waiting_.isEmpty()) {
    const Waiting next = waiting_.takeFirst();
    enter(next.zone);
    dispatcher_.drop(next.paths);
  }
  // The zone a drag is over now, whatever the drops since have entered.
  enter(hovered_);
  // Cleared only after the queue is empty and the hovered zone has been restored.
  running_ = false;
  if (dropFinished_)
    dropFinished_();
}
