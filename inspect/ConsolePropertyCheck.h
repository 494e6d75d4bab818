#pragma once

#include "PropertyCheckPort.h"
#include "PropertyReport.h"
#include "TextStreamSink.h"

#include <memory>

class DocumentSources;
class QTextStream;

// The property report of the command line: report lines go to the given
// stream (standard output), messages through the user port (standard error).
// There is no window: one report runs for the whole command.
class ConsolePropertyCheck : public PropertyCheckPort {
public:
  ConsolePropertyCheck(const TDropSettings& settings, UserPort& user, QTextStream& out,
                       ReportReaders readers);
  ~ConsolePropertyCheck() override;

  void filePropertyCheck(int bxNo, const QString& fileName) override;
  bool propertyWindowExists() const override { return false; }
  void closePropertyWindow() override {}

  PropertyReport& report() { return report_; }

private:
  TextStreamSink sink_;
  PropertyReport report_;
  // One set of sources serves every file of the command.
  std::unique_ptr<DocumentSources> sources_;
};
