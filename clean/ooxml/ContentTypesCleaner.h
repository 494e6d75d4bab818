#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

// The package's content types without an override for a part that went
// (entries in lower case); with macroFree, a macro-enabled main part is
// declared as its macro-free form.
QByteArray cleanContentTypes(const QByteArray& xml, const QSet<QString>& keptEntries,
                             bool macroFree);

// The file extension of the macro-free form ("docm" -> "docx", ".XLSM" ->
// ".XLSX"); the extension itself when it has none.
QString macroFreeExtension(const QString& extension);
