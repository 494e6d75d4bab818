#include "InspectFile.h"

#include "ExtensionGroup.h"
#include "FileOps.h"
#include "FindInLegacyOffice.h"
#include "FindInOoxml.h"
#include "FindInOpenDocument.h"
#include "FindInPdf.h"
#include "FindInPicture.h"
#include "FindInShortcut.h"
#include "FindingBuilder.h"
#include "NativePath.h"
#include "PropertyFindings.h"

#include <initializer_list>

namespace {

using Reader = void (*)(const QString& path, QList<Finding>& findings);

struct ReaderRow {
  std::initializer_list<QStringView> extensions; // upper case, with the dot
  std::initializer_list<Reader> readers;
};

// One row per kind of file; each reader adds its findings in turn.
const ReaderRow ReaderRows[] = {
    {{u".DOCX", u".DOCM", u".DOTX", u".DOTM", u".XLSX", u".XLSM", u".XLTX", u".XLTM", u".XLAM",
      u".PPTX", u".PPTM", u".POTX", u".POTM", u".PPSX", u".PPSM", u".PPAM"},
     {findInOoxml}},
    {{u".ODT", u".OTT", u".ODS", u".OTS", u".ODP", u".OTP", u".ODG", u".OTG"},
     {findInOpenDocument}},
    // The legacy reader takes the report's properties from the property sets too.
    {{u".DOC", u".DOT", u".XLS", u".XLT", u".PPT", u".POT", u".PPS"}, {findInLegacyOffice}},
    {{u".PDF"}, {findInPdf}},
    {{u".JPG", u".JPEG", u".JPE", u".PNG", u".TIF", u".TIFF", u".WEBP", u".HEIC", u".HEIF"},
     {findInPicture}},
    {{u".LNK"}, {findInShortcut}},
};

const ReaderRow* rowFor(const QString& upperExt) {
  for (const ReaderRow& row : ReaderRows)
    for (QStringView extension : row.extensions)
      if (extension == upperExt)
        return &row;
  return nullptr;
}

// Why the path names no file a reader may open: a pipe or a device would
// make the readers wait for ever.
QString unreadableReason(const QString& path) {
  const QByteArray native = toNativePath(path);
  switch (platform::kindOf(native.constData())) {
  case platform::EntryKind::Missing:
    return QStringLiteral("no such file");
  case platform::EntryKind::Folder:
    return QStringLiteral("a folder, not a file");
  default:
    break;
  }
  std::string nothing;
  const platform::Result probe = platform::readRegularFile(native.constData(), 0, nothing);
  if (probe.ok() || probe.error == std::errc::file_too_large)
    return QString();
  if (probe.error == std::errc::invalid_argument)
    return QStringLiteral("not a regular file");
  return QString::fromStdString(probe.error.message());
}

} // namespace

Inspection inspectFile(const QString& path) {
  Inspection inspection{path, {}};
  if (const QString reason = unreadableReason(path); !reason.isEmpty()) {
    inspection.findings.append(unreadableFinding(reason, QString()));
    return inspection;
  }
  if (const ReaderRow* row = rowFor(upperExtension(path)))
    for (Reader reader : row->readers)
      reader(path, inspection.findings);
  return inspection;
}
