#pragma once

#include "CleanWriter.h"

// The clean copy of a PDF: a full rewrite (no older revisions, a fresh /ID)
// without document information, XMP, page-piece data, annotation authors and
// dates, scripts, automatic and open actions, thumbnails and picture
// metadata; attachments and links to other files only when asked. Text stays
// text. An encrypted PDF is refused: the copy could neither keep its
// protection with a fresh /ID nor drop it silently.
WriterOutcome writeCleanPdf(const QString& source, const QString& target,
                            const CleanOptions& options);
