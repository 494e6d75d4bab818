#pragma once

#include "TLinkFileInfo.h"

#include <QString>

#include <functional>

class ReportSink;
struct ReportValues;

// The readers a report run calls for files of no claimed group. The program
// uses standard(); tests may put others in their place.
struct ReportReaders {
  std::function<bool(const QString& fileName, ReportValues& values, ReportSink& sink,
                     const std::function<void()>& addPropertyBlock)>
      readPropertySets;
  std::function<TLinkFileInfo(const QString& fileName)> getLinkFileInfo;

  static ReportReaders standard();
};
