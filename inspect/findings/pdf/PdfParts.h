#pragma once

#include "findings/Finding.h"

class QPDF;

// The current revision's /Info entries that name people or programs, and
// entries outside the standard set.
void findInPdfInfo(QPDF& pdf, QList<Finding>& findings);

// Annotation authors with their counts, file attachment annotations, and
// the actions of pages and annotations.
void findInPdfAnnotations(QPDF& pdf, QList<Finding>& findings);

// Embedded files of the document's name tree, with their sizes.
void findInPdfAttachments(QPDF& pdf, QList<Finding>& findings);

// Document-level JavaScript, the open action and the document's actions.
void findInPdfScripts(QPDF& pdf, QList<Finding>& findings);

// Form fields with values, and signatures with whether bytes follow the
// signed range (a change made after signing).
void findInPdfForm(QPDF& pdf, qint64 fileSize, QList<Finding>& findings);
