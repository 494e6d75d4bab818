#pragma once

#include <QObject>

#include <functional>

class QMenu;
class QSystemTrayIcon;

// The tray icon with its popup menu. Where the desktop has no tray the
// program falls back to an ordinary minimized window; the icon still docks
// by itself when a tray appears later.
class TrayIcon : public QObject {
  Q_OBJECT
public:
  using Availability = std::function<bool()>;

  TrayIcon(QMenu* menu, Availability available, QObject* parent = nullptr);
  ~TrayIcon() override;

  static Availability fromSystem();
  bool available() const { return available_(); }
  QSystemTrayIcon* icon() const { return icon_; }

private:
  QSystemTrayIcon* icon_;
  Availability available_;
};
