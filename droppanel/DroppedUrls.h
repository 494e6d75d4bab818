#pragma once

#include <QStringList>

class QMimeData;

// The local files of a drag as paths the file operations can take. A name
// that is not valid UTF-8 has no QString naming the same file: it is kept
// apart, so that the user hears of it and no other file is touched.
struct DroppedUrls {
  QStringList paths;
  QStringList undecodable; // as percent-encoded bytes, for the message

  static DroppedUrls of(const QMimeData* mime);
  // Whether of() would find anything; stops at the first, for drag moves.
  static bool anyIn(const QMimeData* mime);
  bool isEmpty() const { return paths.isEmpty() && undecodable.isEmpty(); }
  QString undecodableMessage(int langNum) const;
};
