#pragma once

#include <QWidget>

// A page of the settings window; its controls are still to come.
class HeaderTab : public QWidget {
  Q_OBJECT
public:
  explicit HeaderTab(QWidget* parent = nullptr);
};
