#pragma once

#include "Finding.h"

#include <QByteArray>

// What a picture carries beyond its pixels (.jpg .png .tif .webp .heic, as
// far as the metadata library reads the format): GPS position, camera and
// lens with serial numbers, owner, artist, copyright, software, date taken,
// embedded thumbnails, XMP history, PNG text and time. Never throws and never
// writes the file; what cannot be read gives an Unreadable finding.
void findInPicture(const QString& path, QList<Finding>& findings);

// The same for a picture inside another file; where names its place there
// (a package part) and starts the where of every finding. Data of a format
// the library does not read (EMF, WMF ...) gives an Unreadable finding: pass
// only parts whose type is one of the formats above.
void findInPictureBytes(const QByteArray& data, const QString& where, QList<Finding>& findings);

// A picture part of a document package: read as above when its bytes are of a
// format the library reads; drawings (EMF, WMF, SVG) carry no such metadata
// and are passed over.
void findInPackagePicture(const QByteArray& data, const QString& where, QList<Finding>& findings);
