#pragma once

#include "DocumentSources.h"
#include "OfficeBridge.h"
#include "OfficeReader.h"
#include "PdfReader.h"

#include <memory>

struct TDropSettings;

// The sources of the claimed groups in the order the report tries them: the
// PDF reader; for spreadsheets and text documents the Office stand-in, then
// the office bridge when the stand-in did not open the file (OpenDocument
// files go to the bridge at once); for presentations the stand-in alone.
// A group none of whose readers is present is not claimed.
class ClaimedSources : public DocumentSources {
public:
  struct Readers {
    std::unique_ptr<PdfReader> pdf;
    std::unique_ptr<OfficeReader> office;
    std::unique_ptr<OfficeBridge> bridge;
  };

  ClaimedSources(const TDropSettings& settings, Readers readers);

  bool reads(ExtensionGroup group) const override;
  void read(ExtensionGroup group, const QString& upperExt, const QString& fileName,
            ReportValues& values) override;

private:
  using StandIn = bool (OfficeReader::*)(const QString&, ReportValues&);
  using Bridge = void (OfficeBridge::*)(const QString&, ReportValues&);
  void readOffice(bool tryStandIn, StandIn standIn, Bridge bridge, const QString& fileName,
                  ReportValues& values);

  const TDropSettings& settings_;
  Readers readers_;
};
