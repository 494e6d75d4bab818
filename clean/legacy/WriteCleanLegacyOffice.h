#pragma once

#include "CleanWriter.h"

// The clean copy of a Word 97 document (.doc) or an Excel 97 workbook (.xls),
// written by the office and read back with our own compound-file reader: the
// copy is refused when a property or comment that goes is still in it. Uses
// the office of a living LegacyCleanOffice, else starts and ends one itself.
WriterOutcome writeCleanLegacyOffice(const QString& source, const QString& target,
                                     const CleanOptions& options);
