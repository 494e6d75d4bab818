#pragma once

#include "findings/Finding.h"

#include <QByteArray>
#include <QMap>
#include <QStringList>

class QPDF;

// The XMP properties the inspection looks at, under their usual prefixes
// ("dc:creator", "xmp:CreatorTool", "xmpMM:DocumentID" ...), whatever prefix
// the packet itself declares; the history as one line per event.
struct XmpFacts {
  QMap<QString, QStringList> values;
  QStringList history;
};

// Throws std::runtime_error when the packet is not well-formed XML.
XmpFacts readXmp(const QByteArray& packet);

// The document's XMP where it names more than its /Info dictionary:
// creators, creating program, ids and the editing history.
void findInPdfXmp(QPDF& pdf, QList<Finding>& findings);
