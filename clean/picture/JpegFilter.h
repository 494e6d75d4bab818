#pragma once

#include <QByteArray>

#include <optional>

// A JPEG with only what decoding needs: the frame, tables, scans and their
// entropy-coded data byte for byte, the JFIF header without its thumbnail,
// ICC colour profiles and the Adobe colour transform. Exif, XMP, IPTC,
// comments, other application segments and bytes after the end go; an
// orientation other than upright comes back as an Exif segment holding only
// that tag. nullopt when the stream is damaged or ends early.
std::optional<QByteArray> filterJpeg(QByteArrayView jpeg);
