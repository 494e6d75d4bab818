#pragma once

#include <QByteArray>

#include <optional>

// The picture's bytes with its metadata gone and its pixels untouched: JPEG
// and PNG by dropping metadata segments/chunks and trailing bytes (orientation
// kept); nullopt for another format or a damaged picture (the caller keeps the
// part and reports it).
std::optional<QByteArray> filterPicture(const QByteArray& picture);
