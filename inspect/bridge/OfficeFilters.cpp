#include "OfficeFilters.h"

#include <algorithm>
#include <iterator>

namespace {

// Import filters by their names in the office's filter configuration.
constexpr const char16_t* kSpreadsheetFilters[] = {
    // OpenDocument and its forerunner
    u"calc8", u"calc8_template", u"StarOffice XML (Calc)", u"calc_StarOffice_XML_Calc_Template",
    // .xlsx, .xlsm
    u"Calc MS Excel 2007 XML", u"Calc MS Excel 2007 XML Template", u"Calc MS Excel 2007 VBA XML",
    u"Calc Office Open XML", u"Calc Office Open XML Template",
    // .xls
    u"MS Excel 97", u"MS Excel 97 Vorlage/Template", u"MS Excel 95",
    u"MS Excel 95 Vorlage/Template", u"MS Excel 5.0/95", u"MS Excel 5.0/95 Vorlage/Template",
    u"MS Excel 4.0", u"MS Excel 4.0 Vorlage/Template"};

constexpr const char16_t* kTextFilters[] = {
    // OpenDocument and its forerunner
    u"writer8", u"writer8_template", u"StarOffice XML (Writer)",
    u"writer_StarOffice_XML_Writer_Template",
    // .docx, .docm
    u"MS Word 2007 XML", u"MS Word 2007 XML Template", u"MS Word 2007 XML VBA",
    u"Office Open XML Text", u"Office Open XML Text Template",
    // .doc, and rich text, which the word processor opens under that name too
    u"MS Word 97", u"MS Word 97 Vorlage", u"MS Word 95", u"MS Word 95 Vorlage", u"MS WinWord 6.0",
    u"Rich Text Format"};

template <size_t N> bool listed(const char16_t* const (&names)[N], const QString& filterName) {
  return std::any_of(std::begin(names), std::end(names),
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

bool OfficeFilters::isPlainText(const QString& filterName) {
  return filterName == u"Text" || filterName == u"Text (encoded)";
}
