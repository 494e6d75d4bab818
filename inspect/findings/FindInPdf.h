#pragma once

#include "Finding.h"

#include <QByteArray>

// What a PDF carries beyond its pages: older revisions of an incrementally
// updated file, XMP, annotation authors, attachments, scripts and actions,
// form values and signatures. Never throws and never writes the file; a file
// it cannot read gives an Unreadable finding.
void findInPdf(const QString& path, QList<Finding>& findings);

// The same for a PDF already in memory (an attachment, a fuzzer's input).
void findInPdfBytes(const QByteArray& data, QList<Finding>& findings);
