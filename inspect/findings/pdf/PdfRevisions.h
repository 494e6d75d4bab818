#pragma once

#include "findings/Finding.h"

#include <QByteArray>

class QPDF;

// Where each revision of an incrementally updated file ends (just after its
// %%EOF), oldest first; the last is the current revision. A section whose
// startxref is 0 (the first-page part of a linearized file) ends none.
QList<qsizetype> revisionEnds(const QByteArray& data);

// What the older revisions still carry: their document information where it
// differs from the current, and page text the current revision no longer shows.
void findInOlderRevisions(const QByteArray& data, QPDF& current, QList<Finding>& findings);
