#pragma once

#include "Finding.h"

#include <QByteArray>

// What a shortcut (.lnk) tells about the machine and network it was made
// on: the tracker's machine name, the network card address and times in its
// object ids, the volume's serial number and label, the local base path,
// the network share and device, the working folder and arguments. Never
// throws and never writes the file; what cannot be read gives an Unreadable
// finding.
void findInShortcut(const QString& path, QList<Finding>& findings);

// The same for a shortcut already in memory.
void findInShortcutBytes(const QByteArray& data, QList<Finding>& findings);
