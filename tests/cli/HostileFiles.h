#pragma once

#include <QString>
#include <QStringList>

// Damaged copies of real documents of every kind the property report reads
// (PDF, Office packages and legacy documents, OpenDocument, shortcuts),
// each cut, flipped, overwritten or padded, some under another kind's
// extension: untrusted input for a run of the command line. The same count
// gives the same files.
namespace HostileFiles {

// Writes count files into the folder; answers their names.
QStringList write(const QString& folder, int count);

} // namespace HostileFiles
