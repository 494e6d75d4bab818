#include "CleanWriterTable.h"

#include "CleanTexts.h"
#include "ExtensionGroup.h"
#include "legacy/WriteCleanLegacyOffice.h"
#include "odf/WriteCleanOpenDocument.h"
#include "ooxml/WriteCleanOoxml.h"
#include "pdf/WriteCleanPdf.h"
#include "picture/WriteCleanPicture.h"

#include <initializer_list>

namespace {

struct WriterRow {
  std::initializer_list<QStringView> extensions; // upper case, with the dot
  CleanWriter writer;
};

const WriterRow WriterRows[] = {
    {{u".DOCX", u".DOCM", u".DOTX", u".DOTM", u".XLSX", u".XLSM", u".XLTX", u".XLTM", u".PPTX",
      u".PPTM", u".POTX", u".POTM", u".PPSX", u".PPSM"},
     writeCleanOoxml},
    {{u".ODT", u".ODS", u".ODP", u".ODG", u".OTT", u".OTS", u".OTP"}, writeCleanOpenDocument},
    {{u".PDF"}, writeCleanPdf},
    {{u".JPG", u".JPEG", u".PNG"}, writeCleanPicture},
    {{u".DOC", u".XLS"}, writeCleanLegacyOffice},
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

QString cleanCopyExtension(const QString& path, const CleanOptions& options) {
  const qsizetype dot = path.lastIndexOf(u'.');
  const QString extension = dot > path.lastIndexOf(u'/') ? path.mid(dot) : QString();
  return cleanWriterFor(path).writer == writeCleanOoxml ? ooxmlCopyExtension(extension, options)
                                                        : extension;
}
