#pragma once

#include <QStringList>

class CompoundFile;

// What a PowerPoint 97 presentation keeps unseen in its record stream. Every
// record in the stream counts, also those an older fast save left behind:
// they travel with the file all the same.
struct PowerPointRecords {
  int hiddenSlides = 0;
  QStringList notes; // the text of each notes page that has any
  bool macros = false;
};

// Throws FormatError when the records run past their containers.
PowerPointRecords readPowerPointRecords(const CompoundFile& storage);
