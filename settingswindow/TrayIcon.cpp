#include "TrayIcon.h"

#include "AppIcon.h"

#include <QMenu>
#include <QSystemTrayIcon>

TrayIcon::TrayIcon(QMenu* menu, Availability available, QObject* parent)
    : QObject(parent)
    , icon_(new QSystemTrayIcon(AppIcon::icon(), this))
    , available_(std::move(available)) {
  icon_->setToolTip(QStringLiteral("Tessaly"));
  icon_->setContextMenu(menu);
  icon_->show();
}

TrayIcon::~TrayIcon() = default;

TrayIcon::Availability TrayIcon::fromSystem() {
  return [] { return QSystemTrayIcon::isSystemTrayAvailable(); };
}
