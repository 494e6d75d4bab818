#pragma once

#include <QStringList>

class CompoundFile;

// The names a Word 97 document keeps in its table stream, reached through
// the file information block of its WordDocument stream.
struct WordTables {
  QStringList savedBy;         // "author: path" of the last saves, oldest first
  QStringList commentAuthors;  // the owners of the comments
  QStringList revisionAuthors; // the authors of tracked changes
};

// Throws FormatError when the streams do not hold what the block promises;
// an encrypted document gives nothing (its tables cannot be read).
WordTables readWordTables(const CompoundFile& storage);
