#include "OfficeStandIn.h"

#include "AnsiCodePage.h"
#include "OfficeDocument.h"
#include "OfficeValueText.h"
#include "TDropSettings.h"

OfficeStandIn::OfficeStandIn(const TDropSettings& settings, OpenInDesktop openInDesktop)
    : settings_(settings)
    , openInDesktop_(std::move(openInDesktop)) {}

bool OfficeStandIn::ReadExcelProperties(const QString& fileName, ReportValues& values) {
  if (!read(OfficeApp::Excel, fileName, values))
    return false;
  // Shown only once read: the report holds what the file held when dropped.
  if (settings_.OpExcel_Flg && openInDesktop_)
    openInDesktop_(fileName);
  return true;
}

bool OfficeStandIn::ReadWordProperties(const QString& fileName, ReportValues& values) {
  return read(OfficeApp::Word, fileName, values);
}

bool OfficeStandIn::ReadPowerPointProperties(const QString& fileName, ReportValues& values) {
  return read(OfficeApp::PowerPoint, fileName, values);
}

bool OfficeStandIn::read(OfficeApp app, const QString& fileName, ReportValues& values) const {
  const std::optional<OfficeProperties> properties =
      readOfficeDocument(fileName, app, ansiCodePage(settings_.LangNum));
  if (properties)
    fillReportValues(*properties, values);
  return properties.has_value();
}
