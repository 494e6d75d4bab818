#pragma once

#include "CleanWriter.h"

// The clean copy of an OOXML package (.docx, .xlsx, .pptx and their macro
// and template forms). With removeMacros the copy is the macro-free form:
// name it with ooxmlCopyExtension().
WriterOutcome writeCleanOoxml(const QString& source, const QString& target,
                              const CleanOptions& options);

// The extension the copy of a file with this extension (with or without its
// dot) must have: the macro-free one ("docm" -> "docx") when macros go, else
// the same.
QString ooxmlCopyExtension(const QString& extension, const CleanOptions& options);
