#pragma once

#include "PropertyCheckPort.h"

#include <QList>
#include <QString>

#include <functional>
#include <ostream>

// Stands for the property report and its window: records every check and
// keeps the window's state (a check opens it, a close closes it).
class RecordingPropertyCheckPort : public PropertyCheckPort {
public:
  struct Check {
    int bxNo;
    QString fileName;
    bool operator==(const Check&) const = default;
    friend void PrintTo(const Check& c, std::ostream* os) {
      *os << c.bxNo << ": " << c.fileName.toStdString();
    }
  };
  QList<Check> checks;
  bool windowOpen = false;
  int closes = 0;
  std::function<void()> onClose;               // runs at each close
  std::function<void(const QString&)> onCheck; // runs at each check (may throw)

  void filePropertyCheck(int bxNo, const QString& fileName) override {
    checks.append({bxNo, fileName});
    if (onCheck)
      onCheck(fileName);
    windowOpen = true;
  }
  bool propertyWindowExists() const override { return windowOpen; }
  void closePropertyWindow() override {
    windowOpen = false;
    ++closes;
    if (onClose)
      onClose();
  }
};
