#pragma once

#include "findings/Finding.h"

namespace Exiv2 {
class ExifData;
class XmpData;
class IptcData;
} // namespace Exiv2

// Where a picture's metadata sits: the picture's own place (empty for a
// picture file, a part name for a picture inside a document) and the key.
QString pictureWhere(const QString& where, const QString& key);

// GPS position, camera and lens with their serial numbers, owner, artist,
// copyright, software, date taken, ids and the embedded thumbnail.
void findInExif(const Exiv2::ExifData& exif, const QString& where, QList<Finding>& findings);

// Creators, rights, creating program, ids and the editing history of the
// XMP packet, and the IPTC by-line and copyright.
void findInXmp(const Exiv2::XmpData& xmp, const QString& where, QList<Finding>& findings);
void findInIptc(const Exiv2::IptcData& iptc, const QString& where, QList<Finding>& findings);
