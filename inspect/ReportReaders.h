#pragma once

#include "TLinkFileInfo.h"

#include <QString>

#include <functional>

class ReportSink;
struct ReportValues;

// The readers a report run calls for files of no claimed group. The program
// uses standard(); tests may put others in their place. Both read 8-bit text
// that declares no code page in the ANSI code page the run gives them.
struct ReportReaders {
  std::function<bool(const QString& fileName, int ansiCodePage, ReportValues& values,
                     ReportSink& sink, const std::function<void()>& addPropertyBlock)>
      readPropertySets;
  std::function<TLinkFileInfo(const QString& fileName, int ansiCodePage)> getLinkFileInfo;

  static ReportReaders standard();
};
