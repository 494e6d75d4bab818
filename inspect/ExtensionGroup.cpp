#include "ExtensionGroup.h"

#include <QStringList>

QString fileNamePart(const QString& path) {
  qsizetype cut = path.lastIndexOf(u'/');
  if (!path.startsWith(u'/'))
    cut = std::max(cut, path.lastIndexOf(u'\\'));
  return path.mid(cut + 1);
}

QString upperExtension(const QString& path) {
  const QString name = fileNamePart(path);
  const qsizetype dot = name.lastIndexOf(u'.');
  if (dot < 0)
    return QString();
  QString ext = name.mid(dot);
  // Only ASCII letters change case: a long s must not turn ".xl\u017Fx" into ".XLSX".
  for (QChar& c : ext) {
    if (c >= u'a' && c <= u'z')
      c = QChar(c.unicode() - u'a' + u'A');
  }
  return ext;
}

ExtensionGroup extensionGroupOf(const QString& upperExt) {
  struct Row {
    ExtensionGroup group;
    QStringList extensions;
  };
  static const Row rows[] = {
      {ExtensionGroup::Pdf, {QStringLiteral(".PDF")}},
      {ExtensionGroup::Spreadsheet,
       {QStringLiteral(".XLSX"), QStringLiteral(".XLS"), QStringLiteral(".XLSM"),
        QStringLiteral(".ODS")}},
      {ExtensionGroup::TextDocument,
       {QStringLiteral(".DOCX"), QStringLiteral(".DOC"), QStringLiteral(".DOCM"),
        QStringLiteral(".ODT")}},
      {ExtensionGroup::Presentation, {QStringLiteral(".PPTX"), QStringLiteral(".PPTM")}},
  };
  for (const Row& row : rows) {
    if (row.extensions.contains(upperExt))
      return row.group;
  }
  return ExtensionGroup::Other;
}
