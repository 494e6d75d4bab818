#pragma once

#include <QByteArray>
#include <QString>

// A digest of a folder tree as it stands: every entry's relative name, kind
// and identity (device and inode; size and modification time of everything
// but folders, whose own times follow their content). Two fingerprints are
// equal only when no entry was added, removed, renamed, replaced or changed
// in between. Symbolic links are described, never followed. Empty when the
// tree cannot be read completely.
namespace TreeFingerprint {

QByteArray of(const QString& folder);

} // namespace TreeFingerprint
