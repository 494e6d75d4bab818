#include "JpegFilter.h"

#include "ExifOrientation.h"

#include <QtEndian>

#include <utility>

namespace {

constexpr uchar Eoi = 0xD9;
constexpr uchar Sos = 0xDA;
constexpr uchar App0 = 0xE0;
constexpr uchar App1 = 0xE1;
constexpr uchar App2 = 0xE2;
constexpr uchar App14 = 0xEE;
constexpr uchar App15 = 0xEF;
constexpr uchar Com = 0xFE;
// "JFIF\0", version, units and both densities: the header without its thumbnail.
constexpr qsizetype JfifHeaderBytes = 12;
const QByteArrayView ExifSignature("Exif\0\0", 6);

bool isRestart(uchar marker) {
  return marker >= 0xD0 && marker <= 0xD7;
}

// Markers that stand alone, without a length.
bool isStandalone(uchar marker) {
  return isRestart(marker) || marker == 0x01;
}

QByteArray segment(uchar marker, QByteArrayView payload) {
  QByteArray bytes(4, '\0');
  bytes[0] = char(0xFF);
  bytes[1] = char(marker);
  qToBigEndian<quint16>(quint16(payload.size() + 2), bytes.data() + 2);
  return bytes + payload.toByteArray();
}

// Entropy-coded data shorter than this is copied along with the segments.
constexpr qsizetype MinRangeBytes = 64 * 1024;

class JpegWalk {
public:
  explicit JpegWalk(QByteArrayView in)
      : in_(in) {}

  std::optional<QList<JpegPiece>> run() {
    out_.append("\xFF\xD8", 2);
    at_ = 2;
    while (true) {
      const std::optional<uchar> marker = nextMarker();
      if (!marker)
        return std::nullopt;
      if (*marker == Eoi)
        return sawScan_ ? std::optional<QList<JpegPiece>>(finish()) : std::nullopt;
      if (isStandalone(*marker)) {
        out_.append(char(0xFF)).append(char(*marker));
        continue;
      }
      if (!takeSegment(*marker))
        return std::nullopt;
    }
  }

private:
  // The marker at the read position, past any fill bytes.
  std::optional<uchar> nextMarker() {
    if (at_ >= in_.size() || uchar(in_[at_]) != 0xFF)
      return std::nullopt;
    while (at_ + 1 < in_.size() && uchar(in_[at_ + 1]) == 0xFF)
      ++at_;
    if (at_ + 1 >= in_.size())
      return std::nullopt;
    const uchar marker = uchar(in_[at_ + 1]);
    at_ += 2;
    return marker == 0xD8 ? std::nullopt : std::optional<uchar>(marker);
  }

  bool takeSegment(uchar marker) {
    if (in_.size() - at_ < 2)
      return false;
    const qsizetype length = qFromBigEndian<quint16>(in_.data() + at_);
    if (length < 2 || length > in_.size() - at_)
      return false;
    const QByteArrayView payload = in_.sliced(at_ + 2, length - 2);
    const QByteArrayView whole = in_.sliced(at_ - 2, length + 2);
    at_ += length;
    if (marker == Sos)
      return takeScan(whole);
    if (marker == App0)
      keepJfif(payload);
    else if (marker == App1)
      noteOrientation(payload);
    else if (keeps(marker, payload))
      out_.append(whole.data(), whole.size());
    return true;
  }

  static bool keeps(uchar marker, QByteArrayView payload) {
    if (marker == App2)
      return payload.startsWith(QByteArrayView("ICC_PROFILE\0", 12));
    if (marker == App14)
      return payload.startsWith("Adobe");
    return !(marker >= App0 && marker <= App15) && marker != Com;
  }

  // The scan's header and its entropy-coded data up to the next marker;
  // stuffed zeros and restart markers belong to the data.
  bool takeScan(QByteArrayView header) {
    out_.append(header.data(), header.size());
    qsizetype end = at_;
    while (true) {
      end = in_.indexOf('\xFF', end);
      if (end < 0 || end + 1 >= in_.size())
        return false;
      const uchar next = uchar(in_[end + 1]);
      if (next != 0x00 && next != 0xFF && !isRestart(next))
        break;
      end += next == 0xFF ? 1 : 2;
    }
    keepRange(at_, end - at_);
    at_ = end;
    sawScan_ = true;
    return true;
  }

  void keepJfif(QByteArrayView payload) {
    if (!payload.startsWith(QByteArrayView("JFIF\0", 5)) || payload.size() < JfifHeaderBytes + 2)
      return;
    // The JFIF header must stay first: the orientation goes after it.
    const bool first = flushed_ + out_.size() == 2;
    out_.append(segment(App0, payload.first(JfifHeaderBytes).toByteArray() + QByteArray(2, '\0')));
    if (first)
      headerEnd_ = out_.size();
  }

  void noteOrientation(QByteArrayView payload) {
    if (!sawExif_ && payload.startsWith(ExifSignature)) {
      sawExif_ = true;
      orientation_ = exifOrientation(payload.sliced(ExifSignature.size()));
    }
  }

  // A long stretch of the original stays where it is, as a range.
  void keepRange(qsizetype offset, qsizetype length) {
    if (length < MinRangeBytes) {
      out_.append(in_.data() + offset, length);
      return;
    }
    flush();
    pieces_.append({{}, offset, length});
  }

  void flush() {
    if (out_.isEmpty())
      return;
    flushed_ += out_.size();
    pieces_.append({std::exchange(out_, {}), 0, 0});
  }

  QList<JpegPiece> finish() {
    out_.append("\xFF\xD9", 2);
    flush();
    // The header is in the first piece: no range comes before a scan.
    if (orientation_ != 1)
      pieces_.first().bytes.insert(
          headerEnd_,
          segment(App1, ExifSignature.toByteArray() + orientationOnlyExif(orientation_)));
    return pieces_;
  }

  QByteArrayView in_;
  qsizetype at_ = 0;
  QByteArray out_;        // bytes not yet a piece
  qsizetype flushed_ = 0; // bytes already in pieces
  QList<JpegPiece> pieces_;
  qsizetype headerEnd_ = 2;
  int orientation_ = 1;
  bool sawExif_ = false;
  bool sawScan_ = false;
};

} // namespace

std::optional<QList<JpegPiece>> filterJpegPieces(QByteArrayView jpeg) {
  if (!jpeg.startsWith(QByteArrayView("\xFF\xD8", 2)))
    return std::nullopt;
  return JpegWalk(jpeg).run();
}

std::optional<QByteArray> filterJpeg(QByteArrayView jpeg) {
  const std::optional<QList<JpegPiece>> pieces = filterJpegPieces(jpeg);
  if (!pieces)
    return std::nullopt;
  QByteArray whole;
  for (const JpegPiece& piece : *pieces)
    if (piece.bytes.isEmpty())
      whole += jpeg.sliced(piece.offset, piece.length);
    else
      whole += piece.bytes;
  return whole;
}
