#pragma once

#include "Finding.h"

#include <QByteArray>
#include <QList>
#include <QString>

// What travels unseen in an OpenDocument package (.odt, .ods, .odp, .odg and
// their templates), read from the package itself: its meta data, comments,
// tracked changes, hidden content, notes, printer settings, thumbnail,
// embedded objects, macros and entries the manifest does not list. Never
// throws; what cannot be read becomes an Unreadable finding.
void findInOpenDocument(const QString& path, QList<Finding>& findings);
// The same on a package held in memory (a fuzz input).
void findInOpenDocument(const QByteArray& bytes, QList<Finding>& findings);
