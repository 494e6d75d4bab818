#pragma once

#include <QWidget>

// A page of the settings window; its controls are still to come.
class FooterTab : public QWidget {
  Q_OBJECT
public:
  explicit FooterTab(QWidget* parent = nullptr);
};
