#pragma once

#include <QStringList>

class CompoundFile;

// The authors of an Excel 97 workbook's cell comments (its NOTE records),
// one entry per comment; empty when the file holds no workbook stream.
// Throws FormatError when a record runs past the stream.
QStringList excelNoteAuthors(const CompoundFile& storage);
