#pragma once

#include "CleanWriter.h"

// The clean copy of a JPEG or PNG file: the same pixels byte for byte, its
// metadata and anything appended after the picture gone.
WriterOutcome writeCleanPicture(const QString& source, const QString& target,
                                const CleanOptions& options);
