/*
 * Lists the text-bearing chunks of a PNG file. pngTextEntries checks the signature, then walks the
 * chunks (length, type, data, CRC), passing each chunk's type and data to entryOf. entryOf reads
 * tEXt as Latin-1, zTXt through a capped inflate and iTXt as UTF-8, compressed or not, and formats
 * tIME as a date. Keywords carrying whole metadata packets are left out. The walk stops at IEND,
 * at a chunk running past the data or after MaxEntries entries.
 */
#include "PngText.h"

#include <QtEndian>

#include <optional>

#include <zlib.h>

namespace {

constexpr int MaxEntries = 1000;
constexpr qsizetype MaxInflated = 1024 * 1024;
const QByteArrayView Signature("\x89PNG\r\n\x1a\n", 8);

// At most MaxInflated bytes of zlib data: a small chunk must not unpack into
// gigabytes. What was inflated before an error is kept.
QByteArray inflated(QByteArrayView deflated) {
  // One fixed buffer and one Z_FINISH call: output beyond MaxInflated is cut off, and damaged
  // input keeps whatever was produced before the error. A failed init gives an empty result.
  QByteArray out(MaxInflated, Qt::Uninitialized);
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK)
    return QByteArray();
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
  stream.avail_in = uInt(deflated.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = uInt(out.size());
  inflate(&stream, Z_FINISH);
  out.truncate(qsizetype(stream.total_out));
  inflateEnd(&stream);
  return out;
}

// Splits at the first NUL: the keyword, then the rest.
std::pair<QByteArrayView, QByteArrayView> keywordAndRest(QByteArrayView body) {
  // Without a NUL the whole body is the keyword and the rest is empty.
  const qsizetype nul = body.indexOf('\0');
  if (nul < 0)
    return {body, {}};
  return {body.first(nul), body.sliced(nul + 1)};
}

QString internationalText(QByteArrayView rest) {
  if (rest.size() < 2)
    return QString();
  // rest starts with a compression flag and a method byte; the language tag and translated keyword
  // then follow, each ending in a NUL. A missing NUL gives empty text.
  const bool compressed = rest[0] != '\0';
  QByteArrayView tail = rest.sliced(2);
  for (int skip = 0; skip < 2; ++skip) { // language tag, translated keyword
    const qsizetype nul = tail.indexOf('\0');
    if (nul < 0)
      return QString();
    tail = tail.sliced(nul + 1);
  }
  return QString::fromUtf8(compressed ? inflated(tail) : tail.toByteArray());
}

QString timeText(QByteArrayView body) {
  // Exactly seven bytes: a big-endian 16-bit year, then month, day, hour, minute and second. The
  // year is padded to four digits and the others to two, so month 1 prints as "01".
  if (body.size() != 7)
    return QString();
  const auto b = [&](int i) { return int(uchar(body[i])); };
  return QStringLiteral("%1-%2-%3 %4:%5:%6")
      .arg(qFromBigEndian<quint16>(body.data()), 4, 10, QLatin1Char('0'))
      .arg(b(2), 2, 10, QLatin1Char('0'))
      .arg(b(3), 2, 10, QLatin1Char('0'))
      .arg(b(4), 2, 10, QLatin1Char('0'))
      .arg(b(5), 2, 10, QLatin1Char('0'))
      .arg(b(6), 2, 10, QLatin1Char('0'));
}

bool carriesPacket(QByteArrayView keyword) {
  // These keywords hold XMP or raw profile packets rather than readable text.
  return keyword.startsWith("Raw profile type") || keyword == "XML:com.adobe.xmp";
}

std::optional<PngTextEntry> entryOf(QByteArrayView type, QByteArrayView body) {
  // tIME has no keyword, so its entry has an empty one.
  if (type == "tIME")
    return PngTextEntry{QStringLiteral("tIME"), QString(), timeText(body)};
  if (type != "tEXt" && type != "zTXt" && type != "iTXt")
    return std::nullopt;
  const auto [keyword, rest] = keywordAndRest(body);
  if (carriesPacket(keyword))
    return std::nullopt;
  QString text;
  if (type == "tEXt")
    text = QString::fromLatin1(rest);
  else if (type == "zTXt" && !rest.isEmpty())
    text = QString::fromLatin1(inflated(rest.sliced(1)));
  else if (type == "iTXt")
    text = internationalText(rest);
  return PngTextEntry{QString::fromLatin1(type), QString::fromLatin1(keyword), text};
}

} // namespace

QList<PngTextEntry> pngTextEntries(QByteArrayView data) {
  QList<PngTextEntry> entries;
  if (!data.startsWith(Signature))
    return entries;
  qsizetype at = Signature.size();
  // Twelve bytes are needed for the length, type and CRC fields. A length beyond what remains ends
  // the walk; otherwise the step covers all three plus the data, so a 13-byte chunk at 8 leads to
  // the next at 33.
  while (data.size() - at >= 12 && entries.size() < MaxEntries) {
    const quint32 length = qFromBigEndian<quint32>(data.data() + at);
    if (length > quint64(data.size() - at - 12))
      break;
    const QByteArrayView type = data.sliced(at + 4, 4);
    if (type == "IEND")
      break;
    if (auto entry = entryOf(type, data.sliced(at + 8, length)))
      entries.append(*entry);
    at += 12 + qsizetype(length);
  }
  return entries;
}
