#pragma once

#include <QByteArray>
#include <QList>

// The metadata items of a HEIF/HEIC/AVIF picture, found through its item
// table as a viewer finds them. The metadata library of this platform misses
// them in files whose item table also holds a grid (as phones write them).
struct HeifMetadata {
  QList<QByteArray> exif; // TIFF data, the item's own header offset applied
  QList<QByteArray> xmp;  // the XMP packets
};

// Throws FormatError when the box structure is damaged.
HeifMetadata heifMetadata(const QByteArray& file);
