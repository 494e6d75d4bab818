#include "ClaimedSources.h"

#include "ReportFailure.h"
#include "ReportLabels.h"
#include "TDropSettings.h"

ClaimedSources::ClaimedSources(const TDropSettings& settings, Readers readers)
    : settings_(settings)
    , readers_(std::move(readers)) {}

bool ClaimedSources::reads(ExtensionGroup group) const {
  switch (group) {
  case ExtensionGroup::Pdf:
    return readers_.pdf != nullptr;
  case ExtensionGroup::Spreadsheet:
  case ExtensionGroup::TextDocument:
    return readers_.office || readers_.bridge;
  case ExtensionGroup::Presentation:
    return readers_.office != nullptr;
  case ExtensionGroup::Other:
    break;
  }
  return false;
}

void ClaimedSources::read(ExtensionGroup group, const QString& upperExt, const QString& fileName,
                          ReportValues& values) {
  switch (group) {
  case ExtensionGroup::Pdf:
    readers_.pdf->read(fileName, values);
    return;
  case ExtensionGroup::Spreadsheet:
    readOffice(upperExt != u".ODS", &OfficeReader::ReadExcelProperties,
               &OfficeBridge::ReadCalcProperties, fileName, values);
    return;
  case ExtensionGroup::TextDocument:
    readOffice(upperExt != u".ODT", &OfficeReader::ReadWordProperties,
               &OfficeBridge::ReadWriterProperties, fileName, values);
    return;
  case ExtensionGroup::Presentation:
    // No fallback: a block of empty values would read as "nothing travels".
    if (!readers_.office->ReadPowerPointProperties(fileName, values))
      throw ReportFailure(ReportLabels::readFailed(settings_.LangNum, fileName));
    return;
  case ExtensionGroup::Other:
    break;
  }
}

void ClaimedSources::readOffice(bool tryStandIn, StandIn standIn, Bridge bridge,
                                const QString& fileName, ReportValues& values) {
  if (tryStandIn && readers_.office && (readers_.office.get()->*standIn)(fileName, values))
    return;
  if (!readers_.bridge)
    throw ReportFailure(ReportLabels::readFailed(settings_.LangNum, fileName));
  (readers_.bridge.get()->*bridge)(fileName, values);
}
