#pragma once

#include <QByteArray>

struct OfficeProperties;

// Fills application name, company and manager from a package's extended
// (application) properties part. Throws FormatError when the part is not an
// extended properties part.
void readAppProperties(const QByteArray& xml, OfficeProperties& properties);
