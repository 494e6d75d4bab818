#include "CleanWriterTable.h"

#include "CleanTexts.h"
#include "ExtensionGroup.h"

#include <initializer_list>

// Each writer joins the table once its folder is part of the build.
#if __has_include("ooxml/WriteCleanOoxml.h")
#include "ooxml/WriteCleanOoxml.h"
#define TESSALY_CLEAN_OOXML
#endif
#if __has_include("odf/WriteCleanOpenDocument.h")
#include "odf/WriteCleanOpenDocument.h"
#define TESSALY_CLEAN_ODF
#endif
#if __has_include("pdf/WriteCleanPdf.h")
#include "pdf/WriteCleanPdf.h"
#define TESSALY_CLEAN_PDF
#endif
#if __has_include("picture/WriteCleanPicture.h")
#include "picture/WriteCleanPicture.h"
#define TESSALY_CLEAN_PICTURE
#endif
#if __has_include("legacy/WriteCleanLegacyOffice.h")
#include "legacy/WriteCleanLegacyOffice.h"
#define TESSALY_CLEAN_LEGACY
#endif

namespace {

struct WriterRow {
  std::initializer_list<QStringView> extensions; // upper case, with the dot
  CleanWriter writer;
};

const WriterRow WriterRows[] = {
#ifdef TESSALY_CLEAN_OOXML
    {{u".DOCX", u".DOCM", u".DOTX", u".DOTM", u".XLSX", u".XLSM", u".XLTX", u".XLTM", u".PPTX",
      u".PPTM", u".POTX", u".POTM", u".PPSX", u".PPSM"},
     writeCleanOoxml},
#endif
#ifdef TESSALY_CLEAN_ODF
    {{u".ODT", u".ODS", u".ODP", u".ODG", u".OTT", u".OTS", u".OTP"}, writeCleanOpenDocument},
#endif
#ifdef TESSALY_CLEAN_PDF
    {{u".PDF"}, writeCleanPdf},
#endif
#ifdef TESSALY_CLEAN_PICTURE
    {{u".JPG", u".JPEG", u".PNG"}, writeCleanPicture},
#endif
#ifdef TESSALY_CLEAN_LEGACY
    {{u".DOC", u".XLS"}, writeCleanLegacyOffice},
#endif
    // Keeps the table an array while no writer is built.
    {{}, nullptr},
};

} // namespace

WriterChoice cleanWriterFor(const QString& path) {
  const QString ext = upperExtension(path);
  if (ext == u".LNK")
    return {nullptr, CleanTexts::shortcut()};
  for (const WriterRow& row : WriterRows)
    for (QStringView extension : row.extensions)
      if (extension == ext)
        return {row.writer, {}};
  return {nullptr, CleanTexts::unknownKind()};
}
