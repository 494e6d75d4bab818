#pragma once

#include <QSet>
#include <QString>

class QPDF;

// The text runs of a document's pages (at most PdfLimits::Pages of them),
// trimmed, empty runs left out. Pages whose content cannot be read are
// skipped: the text is only compared between revisions.
QSet<QString> pageTextRuns(QPDF& pdf);
