#pragma once

#include "CleanOptions.h"

class QPDF;

// Removes from every object reachable from the trailer what travels unseen:
// XMP and page-piece data, thumbnails, automatic actions (/AA), actions that
// run scripts, programs or send data (also further down an action's /Next
// chain), the document's scripts, its open action, the authors and dates of
// annotations (the annotations themselves stay) and usage rights, which a
// rewrite breaks. With removeLinks also actions that open another file; with
// removeAttachments the attached files.
void scrubPdf(QPDF& pdf, const CleanOptions& options);
