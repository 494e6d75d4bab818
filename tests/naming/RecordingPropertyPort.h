#pragma once

#include "PropertyCheckPort.h"

#include <QStringList>

// Records the property checks asked for, and stands in for the window.
class RecordingPropertyPort : public PropertyCheckPort {
public:
  QStringList checked;
  bool windowOpen = false;
  int closes = 0;

  void filePropertyCheck(int /*bxNo*/, const QString& fileName) override {
    checked << fileName;
    windowOpen = true;
  }
  bool propertyWindowExists() const override { return windowOpen; }
  void closePropertyWindow() override {
    windowOpen = false;
    ++closes;
  }
};
