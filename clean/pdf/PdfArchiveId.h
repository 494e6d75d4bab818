#pragma once

#include <QString>

class QPDF;

// The PDF/A part and conformance level an archival PDF claims in its XMP.
struct ArchiveId {
  QString part;        // "1" to "4"
  QString conformance; // "A", "B", "U" ...

  bool isEmpty() const { return part.isEmpty(); }
};

// What the document's XMP claims; empty when it claims nothing.
ArchiveId archiveIdOf(QPDF& pdf);

// Gives the document an XMP packet holding only that claim, so that a copy
// of an archival PDF still says what it is, and nothing else.
void setArchiveId(QPDF& pdf, const ArchiveId& id);
