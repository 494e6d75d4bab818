#pragma once

#include "Finding.h"

#include <QByteArray>

// What a legacy binary Office document (.doc .xls .ppt) carries beyond its
// report: property-set values past the report's fields, user-defined
// properties, Word's list of the last authors and the paths they saved to,
// comment and tracked-change authors, and whether macros are present. Never
// throws and never writes the file; what cannot be read gives an Unreadable
// finding.
void findInLegacyOffice(const QString& path, QList<Finding>& findings);

// The same for a document already in memory (an embedded object, a fuzzer's input).
void findInLegacyOfficeBytes(const QByteArray& data, QList<Finding>& findings);
