#pragma once

#include <QString>

class DropPanelControl;
class QCheckBox;
class QWidget;
class UserPort;
struct TDropSettings;

// What every page of the settings window edits and tells: the settings
// record, the user, and the drop panel that some edits close or update.
class TabContext {
public:
  TabContext(TDropSettings& settings, UserPort& user, DropPanelControl& panels)
      : settings(settings)
      , user(user)
      , panels(panels) {}

  TDropSettings& settings;
  UserPort& user;
  DropPanelControl& panels;

  // Closes an open panel so that its next showing is built from the
  // current settings; the panel action loses its check with it.
  void CloseDropPanel();
  // A zone switched on or off (zones 1 to 9). True when a panel was closed.
  bool FldChkBxClick(int zone, bool checked);
  // Hints of the pages are shown in the English interface only.
  void setHint(QWidget* widget, const QString& text) const;
  void markChanged();
  // The box's clicks set the flag and mark the settings changed.
  void bindFlag(QCheckBox* box, bool& flag);
};
