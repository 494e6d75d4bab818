#pragma once

#include <QByteArray>
#include <QByteArrayList>

#include <optional>

// `tessaly --zone N PATH...`: the zone and the absolute paths, kept as the
// bytes the system gave, so that no name changes on its way to the program
// that runs the zone.
struct ZoneRequest {
  int zone = 0;
  QByteArrayList paths;

  bool operator==(const ZoneRequest&) const = default;

  QByteArray encode() const;
  // Empty for anything encode() cannot have made: another zone number, no
  // paths, a path that is not absolute or holds a NUL, trailing bytes.
  static std::optional<ZoneRequest> decode(const QByteArray& bytes);
};
