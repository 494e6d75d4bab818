#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

// A JPEG with only what decoding needs: the frame, tables, scans and their
// entropy-coded data byte for byte, the JFIF header without its thumbnail,
// ICC colour profiles and the Adobe colour transform. Exif, XMP, IPTC,
// comments, other application segments and bytes after the end go; an
// orientation other than upright comes back as an Exif segment holding only
// that tag. nullopt when the stream is damaged or ends early.
std::optional<QByteArray> filterJpeg(QByteArrayView jpeg);

// One piece of the filtered picture: bytes of its own, or, when bytes is
// empty, length bytes of the original from offset.
struct JpegPiece {
  QByteArray bytes;
  qsizetype offset = 0;
  qsizetype length = 0;
};

// As above, with long stretches of entropy-coded data left as ranges of the
// original, so that a large picture's data need not pass through memory again.
std::optional<QList<JpegPiece>> filterJpegPieces(QByteArrayView jpeg);
