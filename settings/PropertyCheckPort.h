#pragma once

#include <QString>

// How the file name operations reach the property report and its window,
// which live above them (the desktop program, the command line, tests).
class PropertyCheckPort {
public:
  virtual ~PropertyCheckPort() = default;
  // The one entry into the property report: opens the window if needed and
  // appends the report for the file.
  virtual void filePropertyCheck(int bxNo, const QString& fileName) = 0;
  virtual bool propertyWindowExists() const = 0;
  virtual void closePropertyWindow() = 0;
};
