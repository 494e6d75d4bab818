/*
 * Rewrites a package's content types. An Override stays only when its part name, normalized by
 * packagePartName and lower-cased, is among the kept entries. With macroFree, a macro-enabled
 * main-part type is swapped for its macro-free form. macroFreeExtension maps the file extensions
 * of the same seven kinds.
 */
#include "ContentTypesCleaner.h"

#include "XmlEdit.h"
#include "XmlTree.h"
#include "office/PartName.h"

#include <QHash>

namespace {

// Built once on the first call. Keys are exact, so a type spelled in another case is not mapped.
const QHash<QString, QString>& macroFreeTypes() {
  static const QString ms = QStringLiteral("application/vnd.ms-");
  static const QString open = QStringLiteral("application/vnd.openxmlformats-officedocument.");
  static const QHash<QString, QString> types{
      {ms + QStringLiteral("word.document.macroEnabled.main+xml"),
       open + QStringLiteral("wordprocessingml.document.main+xml")},
      {ms + QStringLiteral("word.template.macroEnabledTemplate.main+xml"),
       open + QStringLiteral("wordprocessingml.template.main+xml")},
      {ms + QStringLiteral("excel.sheet.macroEnabled.main+xml"),
       open + QStringLiteral("spreadsheetml.sheet.main+xml")},
      {ms + QStringLiteral("excel.template.macroEnabled.main+xml"),
       open + QStringLiteral("spreadsheetml.template.main+xml")},
      {ms + QStringLiteral("powerpoint.presentation.macroEnabled.main+xml"),
       open + QStringLiteral("presentationml.presentation.main+xml")},
      {ms + QStringLiteral("powerpoint.slideshow.macroEnabled.main+xml"),
       open + QStringLiteral("presentationml.slideshow.main+xml")},
      {ms + QStringLiteral("powerpoint.template.macroEnabled.main+xml"),
       open + QStringLiteral("presentationml.template.main+xml")},
  };
  return types;
}

} // namespace

QByteArray cleanContentTypes(const QByteArray& xml, const QSet<QString>& keptEntries,
                             bool macroFree) {
  XmlNode root = parseXml(xml);
  editElements(root, [&](const XmlNode&, XmlNode& element) {
    if (!element.is(u"Override"))
      return Fate::Keep;
    // Only Override elements are judged; Default elements and everything else are kept untouched.
    if (!keptEntries.contains(packagePartName(element.attribute(u"PartName")).toLower()))
      return Fate::Remove;
    const QString type = element.attribute(u"ContentType");
    if (macroFree && macroFreeTypes().contains(type)) {
      // Removing and then appending leaves exactly one ContentType attribute, now last in the
      // list.
      element.removeAttribute(u"ContentType");
      element.attributes.append(QStringLiteral("ContentType"), macroFreeTypes().value(type));
    }
    return Fate::Keep;
  });
  return writeXml(root);
}

QString macroFreeExtension(const QString& extension) {
  static const QHash<QString, QString> extensions{
      {QStringLiteral("docm"), QStringLiteral("docx")},
      {QStringLiteral("dotm"), QStringLiteral("dotx")},
      {QStringLiteral("xlsm"), QStringLiteral("xlsx")},
      {QStringLiteral("xltm"), QStringLiteral("xltx")},
      {QStringLiteral("pptm"), QStringLiteral("pptx")},
      {QStringLiteral("ppsm"), QStringLiteral("ppsx")},
      {QStringLiteral("potm"), QStringLiteral("potx")},
  };
  // Example: ".XLSM" gives bare "XLSM", and the lookup of "xlsm" finds "xlsx". The bare name is
  // all upper case, so the result becomes "XLSX", and the dot comes back to give ".XLSX". "Docm"
  // gives "docx", and "pdf" is returned unchanged.
  const bool dot = extension.startsWith(u'.');
  const QString bare = dot ? extension.mid(1) : extension;
  QString free = extensions.value(bare.toLower());
  if (free.isEmpty())
    return extension;
  if (bare == bare.toUpper())
    free = free.toUpper();
  return dot ? u'.' + free : free;
}
