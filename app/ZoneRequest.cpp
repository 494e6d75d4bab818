#include "ZoneRequest.h"

#include <QDataStream>
#include <QIODevice>

namespace {

constexpr quint32 kTag = 0x5453'5a31;      // "TSZ1"
constexpr quint32 kCleanTag = 0x5453'4331; // "TSC1"

void fixVersion(QDataStream& stream) {
  stream.setVersion(QDataStream::Qt_6_4);
}

bool isAbsolutePath(const QByteArray& path) {
  return path.startsWith('/') && !path.contains('\0');
}

} // namespace

QByteArray ZoneRequest::encode() const {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  fixVersion(out);
  out << (clean ? kCleanTag : kTag) << qint32(zone) << quint32(paths.size());
  for (const QByteArray& path : paths)
    out << path;
  return bytes;
}

std::optional<ZoneRequest> ZoneRequest::decode(const QByteArray& bytes) {
  QDataStream in(bytes);
  fixVersion(in);
  quint32 tag = 0;
  qint32 zone = 0;
  quint32 count = 0;
  in >> tag >> zone >> count;
  const bool clean = tag == kCleanTag;
  const bool zoneValid = clean ? zone == 0 : tag == kTag && zone >= 1 && zone <= 9;
  if (in.status() != QDataStream::Ok || !zoneValid || count == 0)
    return std::nullopt;
  ZoneRequest request{zone, {}, clean};
  // Each path takes at least its four length bytes: a count beyond that is a lie.
  if (count > quint32(bytes.size() / 4))
    return std::nullopt;
  request.paths.reserve(count);
  for (quint32 i = 0; i < count; ++i) {
    QByteArray path;
    in >> path;
    if (in.status() != QDataStream::Ok || !isAbsolutePath(path))
      return std::nullopt;
    request.paths << path;
  }
  if (!in.atEnd())
    return std::nullopt;
  return request;
}
