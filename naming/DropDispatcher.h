#pragma once

#include "NamingContext.h"

#include <QStringList>

// Keeps the zone under the drag cursor (BX_No) and runs that zone's
// operation on every dropped path. The panel reports hover changes and hands
// over the dropped paths; the command line sets the zone and drops directly.
class DropDispatcher {
public:
  explicit DropDispatcher(const NamingContext& context);

  // Hover notifications of the panel. Leaving a zone keeps its number; only
  // the background resets it.
  void panelCreated() { BX_No = 0; }
  void zoneEntered(int zone);
  void zoneLeft() {}
  void backgroundEntered() { BX_No = 0; }
  void backgroundLeft() { BX_No = 0; }
  int bxNo() const { return BX_No; }

  // Runs the zone's operation on each path in order. A path that fails (the
  // operation reports it) never stops the paths after it.
  void drop(const QStringList& paths);

  // Whether the zone's own setting names something the operation can use
  // (a header of the slot list, a character count); zones without such a
  // setting always can.
  static bool zoneHasChoice(const TDropSettings& settings, int zone);

private:
  void runZone(const QString& path);
  void checkProperty(const QString& path);
  bool closesPropertyWindow() const;
  static QString longForm(const QString& path);

  NamingContext context_;
  int BX_No = 0;
};
