#include "OfficeFilters.h"

#include <algorithm>
#include <array>

namespace {

// Import filters by their names in the office's filter configuration.
constexpr std::array<const char16_t*, 17> kSpreadsheetFilters{
    u"calc8",                 // OpenDocument
    u"calc8_template",        //
    u"StarOffice XML (Calc)", // OpenDocument's forerunner
    u"calc_StarOffice_XML_Calc_Template",
    u"Calc MS Excel 2007 XML",           // .xlsx
    u"Calc MS Excel 2007 XML Template",  //
    u"Calc MS Excel 2007 VBA XML",       // .xlsm
    u"Calc Office Open XML",             //
    u"Calc Office Open XML Template",    //
    u"MS Excel 97",                      // .xls
    u"MS Excel 97 Vorlage/Template",     //
    u"MS Excel 95",                      //
    u"MS Excel 95 Vorlage/Template",     //
    u"MS Excel 5.0/95",                  //
    u"MS Excel 5.0/95 Vorlage/Template", //
    u"MS Excel 4.0",                     //
    u"MS Excel 4.0 Vorlage/Template",
};

constexpr std::array<const char16_t*, 14> kTextFilters{
    u"writer8",                               // OpenDocument
    u"writer8_template",                      //
    u"StarOffice XML (Writer)",               // OpenDocument's forerunner
    u"writer_StarOffice_XML_Writer_Template", //
    u"MS Word 2007 XML",                      // .docx
    u"MS Word 2007 XML Template",             //
    u"MS Word 2007 XML VBA",                  // .docm
    u"Office Open XML Text",                  //
    u"Office Open XML Text Template",         //
    u"MS Word 97",                            // .doc
    u"MS Word 97 Vorlage",                    //
    u"MS Word 95",                            //
    u"MS Word 95 Vorlage",                    //
    u"MS WinWord 6.0",
};

template <size_t N>
bool listed(const std::array<const char16_t*, N>& names, const QString& filterName) {
  return std::any_of(names.begin(), names.end(),
                     [&](const char16_t* name) { return filterName == QStringView(name); });
}

} // namespace

bool OfficeFilters::belongsTo(ExtensionGroup group, const QString& filterName) {
  switch (group) {
  case ExtensionGroup::Spreadsheet:
    return listed(kSpreadsheetFilters, filterName);
  case ExtensionGroup::TextDocument:
    return listed(kTextFilters, filterName);
  default:
    return false;
  }
}
