#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

// A PNG's text chunks (tEXt, zTXt, iTXt) and its tIME, read from the chunk
// list itself: the metadata library keeps only some of them.
struct PngTextEntry {
  QString chunk; // "tEXt", "zTXt", "iTXt" or "tIME"
  QString keyword;
  QString text;
};

// Empty for data that is no PNG; stops at the first chunk that does not fit.
// Chunks that carry Exif or XMP packets are left to the metadata library.
QList<PngTextEntry> pngTextEntries(QByteArrayView data);
