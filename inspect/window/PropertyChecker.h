#pragma once

#include "CleanJob.h"
#include "PropertyCheckPort.h"
#include "ReportReaders.h"

#include <QPointer>

class TFPrptyFrm;
class UserPort;
struct TDropSettings;

// The property report of the desktop program: one property window at most,
// created by the first check and gone when the user closes it.
class PropertyChecker : public PropertyCheckPort {
public:
  // cleaner makes the clean copies the window offers; without one it offers none.
  PropertyChecker(const TDropSettings& settings, UserPort& user, ReportReaders readers,
                  CleanMaker cleaner = {});
  ~PropertyChecker() override;
  PropertyChecker(const PropertyChecker&) = delete;
  PropertyChecker& operator=(const PropertyChecker&) = delete;

  void filePropertyCheck(int bxNo, const QString& fileName) override;
  bool propertyWindowExists() const override { return !window_.isNull(); }
  void closePropertyWindow() override;

  TFPrptyFrm* window() const { return window_; }

private:
  const TDropSettings& settings_;
  UserPort& user_;
  ReportReaders readers_;
  CleanMaker cleaner_;
  QPointer<TFPrptyFrm> window_;
};
