#pragma once

#include <QString>

// The groups by which the report chooses the source of a file's properties.
enum class ExtensionGroup { Pdf, Spreadsheet, TextDocument, Presentation, Other };

// The file name part of a path: what follows the last "/". A path that is not
// a local absolute one (a shortcut target written for Windows) also splits at "\".
QString fileNamePart(const QString& path);
// The extension of the file name part from its last "." on, ASCII letters in
// upper case; empty when the name has no ".".
QString upperExtension(const QString& path);
ExtensionGroup extensionGroupOf(const QString& upperExt);
