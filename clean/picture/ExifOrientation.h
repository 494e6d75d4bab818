#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The Orientation tag (1 to 8) of IFD0 of an Exif TIFF structure; 1 (upright)
// when the structure holds none or cannot be read.
int exifOrientation(QByteArrayView tiff);

// The smallest Exif TIFF structure that still tells a viewer how to turn the
// picture: one IFD with the Orientation tag alone.
QByteArray orientationOnlyExif(int orientation);
