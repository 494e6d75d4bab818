#pragma once

#include "CleanWriter.h"

#include <QString>

// The writer of a kind of file, chosen by the extension of the path; or why
// none is (a shortcut, a kind no writer takes).
struct WriterChoice {
  CleanWriter writer = nullptr;
  FindingText refusal;
};

WriterChoice cleanWriterFor(const QString& path);

// The extension (with its dot) of the copy of path: the original's, or the
// macro-free form of a package whose macros go.
QString cleanCopyExtension(const QString& path, const CleanOptions& options);
