#include "OfficeApp.h"

#include <span>

namespace {

// Workbooks, documents and presentations with their templates, macro-enabled
// forms and add-ins: whatever the application opens as its own.
constexpr QStringView ExcelTypes[] = {
    u"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml",
    u"application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml",
    u"application/vnd.ms-excel.sheet.macroEnabled.main+xml",
    u"application/vnd.ms-excel.template.macroEnabled.main+xml",
    u"application/vnd.ms-excel.addin.macroEnabled.main+xml",
    u"application/vnd.ms-excel.sheet.binary.macroEnabled.main",
};

constexpr QStringView WordTypes[] = {
    u"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml",
    u"application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml",
    u"application/vnd.ms-word.document.macroEnabled.main+xml",
    u"application/vnd.ms-word.template.macroEnabledTemplate.main+xml",
};

constexpr QStringView PowerPointTypes[] = {
    u"application/vnd.openxmlformats-officedocument.presentationml.presentation.main+xml",
    u"application/vnd.openxmlformats-officedocument.presentationml.slideshow.main+xml",
    u"application/vnd.openxmlformats-officedocument.presentationml.template.main+xml",
    u"application/vnd.ms-powerpoint.presentation.macroEnabled.main+xml",
    u"application/vnd.ms-powerpoint.slideshow.macroEnabled.main+xml",
    u"application/vnd.ms-powerpoint.template.macroEnabled.main+xml",
    u"application/vnd.ms-powerpoint.addin.macroEnabled.main+xml",
};

std::span<const QStringView> mainContentTypes(OfficeApp app) {
  switch (app) {
  case OfficeApp::Excel:
    return ExcelTypes;
  case OfficeApp::Word:
    return WordTypes;
  case OfficeApp::PowerPoint:
    return PowerPointTypes;
  }
  return {};
}

} // namespace

bool isMainContentType(OfficeApp app, QStringView contentType) {
  // Media types compare without regard to case.
  for (QStringView type : mainContentTypes(app))
    if (contentType.compare(type, Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

QStringList legacyMainStreams(OfficeApp app) {
  switch (app) {
  case OfficeApp::Excel:
    // BIFF8 workbooks and the older BIFF5 ones.
    return {QStringLiteral("Workbook"), QStringLiteral("Book")};
  case OfficeApp::Word:
    return {QStringLiteral("WordDocument")};
  case OfficeApp::PowerPoint:
    return {QStringLiteral("PowerPoint Document")};
  }
  return {};
}
