#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

inline constexpr QByteArrayView PngSignature("\x89PNG\r\n\x1a\n", 8);

// A PNG with its image, palette, transparency, colour and animation chunks
// byte for byte; text, time, Exif and unknown ancillary chunks and bytes after
// IEND go; an orientation other than upright comes back as an eXIf chunk
// holding only that tag. nullopt for a bad checksum, a chunk that does not
// fit, a missing IHDR or IEND, or an unknown critical chunk.
std::optional<QByteArray> filterPng(QByteArrayView png);
