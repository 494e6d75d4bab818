#pragma once

#include "findings/Finding.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The whole of a file opened read-only, or why not (a file past maxBytes is
// refused before it is read).
struct FileBytes {
  QByteArray bytes;
  FindingText error;
};
FileBytes readOriginal(const QString& path, qint64 maxBytes);

// Writes bytes over the empty target the caller made; an empty text on
// success, else why not (a full disk is a failure, never a short copy).
FindingText writeCopy(const QString& target, const QByteArray& bytes);
