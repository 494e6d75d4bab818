#pragma once

#include <QByteArray>
#include <QStringList>

#include <optional>

// The text form of a user list: one entry per line, entries exactly as they
// stand. Written as UTF-8 with a byte-order mark and CR LF after every line;
// read with or without a byte-order mark and with any of CR LF, CR, LF.
class ListFileFormat {
public:
  static QByteArray encode(const QStringList& entries);
  // nullopt when the bytes are not valid text.
  static std::optional<QStringList> decode(const QByteArray& bytes);
};
