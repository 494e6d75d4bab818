#pragma once

#include <QString>
#include <QStringView>

// The zip entry name of a part that a package-level reference names (a
// relationship target or a part name of the content types): resolved
// against the package root, percent-escapes decoded, without the leading
// "/". Empty for a reference outside the package or one that climbs above
// its root.
QString packagePartName(QStringView reference);
