#pragma once

#include "OfficeApp.h"
#include "OfficeReader.h"

#include <functional>

struct TDropSettings;

// Answers the built-in document properties of spreadsheets, text documents
// and presentations from the files themselves, without any office
// application. Once a spreadsheet is read, with OpExcel_Flg on, the file is
// shown to the user in the desktop's default application, when one was given
// (the command line gives none). The file is never written.
class OfficeStandIn : public OfficeReader {
public:
  using OpenInDesktop = std::function<void(const QString& fileName)>;

  OfficeStandIn(const TDropSettings& settings, OpenInDesktop openInDesktop);

  bool ReadExcelProperties(const QString& fileName, ReportValues& values) override;
  bool ReadWordProperties(const QString& fileName, ReportValues& values) override;
  bool ReadPowerPointProperties(const QString& fileName, ReportValues& values) override;

private:
  bool read(OfficeApp app, const QString& fileName, ReportValues& values) const;

  const TDropSettings& settings_;
  OpenInDesktop openInDesktop_;
};
