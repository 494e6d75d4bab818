#pragma once

#include "Finding.h"

#include <QByteArray>
#include <QList>
#include <QString>

// What travels unseen in an OOXML package (.docx, .xlsx, .pptx and their
// macro and template forms): comments and their authors, tracked changes,
// hidden content, notes, links, paths, embedded and unreferenced parts ...
// Never throws; what cannot be read becomes an Unreadable finding.
void findInOoxml(const QString& path, QList<Finding>& findings);
// The same on a package held in memory (an embedded one, a fuzz input).
void findInOoxml(const QByteArray& bytes, QList<Finding>& findings);
