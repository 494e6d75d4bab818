#pragma once

#include <QWidget>

// A page of the settings window; its controls are still to come.
class PropertyTab : public QWidget {
  Q_OBJECT
public:
  explicit PropertyTab(QWidget* parent = nullptr);
};
