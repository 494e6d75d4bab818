#pragma once

#include <QByteArray>
#include <QString>

// The content type the package's "[Content_Types].xml" part gives one part:
// its override, else the default of its extension; empty when neither.
// Throws FormatError when the part is not well-formed XML.
QString packageContentType(const QByteArray& xml, const QString& partName);
