#pragma once

#include "ExtensionGroup.h"

#include <QString>

struct ReportValues;

// The readers of the claimed groups (PDF, spreadsheets, text documents,
// presentations). A group this build has no reader for goes through the
// property-set step like any other file, so that its report shows what that
// step finds instead of a block of empty values.
class DocumentSources {
public:
  virtual ~DocumentSources() = default;
  virtual bool reads(ExtensionGroup group) const = 0;
  // Fills the values it can; the report then writes the property block,
  // whatever was filled. A failure it does not guard throws ReportFailure.
  virtual void read(ExtensionGroup group, const QString& upperExt, const QString& fileName,
                    ReportValues& values) = 0;
};
