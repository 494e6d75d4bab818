#pragma once

#include <QByteArray>
#include <QByteArrayList>

#include <optional>

// `tessaly --zone N PATH...`: the zone and the absolute paths, kept as the
// bytes the system gave, so that no name changes on its way to the program
// that runs the zone. `tessaly --clean PATH...` travels the same way, with
// no zone: the program offers clean copies of the paths.
struct ZoneRequest {
  int zone = 0;
  QByteArrayList paths;
  bool clean = false;

  bool operator==(const ZoneRequest&) const = default;

  QByteArray encode() const;
  // Empty for anything encode() cannot have made: another zone number (a
  // clean request has none), no paths, a path that is not absolute or holds
  // a NUL, trailing bytes.
  static std::optional<ZoneRequest> decode(const QByteArray& bytes);
};
