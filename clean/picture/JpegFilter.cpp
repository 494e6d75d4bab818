#include "JpegFilter.h"

#include "ExifOrientation.h"

#include <QtEndian>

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

class JpegWalk {
public:
  explicit JpegWalk(QByteArrayView in)
      : in_(in) {}

  std::optional<QByteArray> run() {
    out_.reserve(in_.size());
    out_.append("\xFF\xD8", 2);
    at_ = 2;
    while (true) {
      const std::optional<uchar> marker = nextMarker();
      if (!marker)
        return std::nullopt;
      if (*marker == Eoi)
        return sawScan_ ? std::optional<QByteArray>(finish()) : std::nullopt;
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
    out_.append(in_.data() + at_, end - at_);
    at_ = end;
    sawScan_ = true;
    return true;
  }

  void keepJfif(QByteArrayView payload) {
    if (!payload.startsWith(QByteArrayView("JFIF\0", 5)) || payload.size() < JfifHeaderBytes + 2)
      return;
    if (out_.size() == 2)
      headerEnd_ = -1; // the orientation goes after the JFIF header, which must come first
    out_.append(segment(App0, payload.first(JfifHeaderBytes).toByteArray() + QByteArray(2, '\0')));
    if (headerEnd_ < 0)
      headerEnd_ = out_.size();
  }

  void noteOrientation(QByteArrayView payload) {
    if (!sawExif_ && payload.startsWith(ExifSignature)) {
      sawExif_ = true;
      orientation_ = exifOrientation(payload.sliced(ExifSignature.size()));
    }
  }

  QByteArray finish() {
    out_.append("\xFF\xD9", 2);
    if (orientation_ != 1)
      out_.insert(headerEnd_,
                  segment(App1, ExifSignature.toByteArray() + orientationOnlyExif(orientation_)));
    return out_;
  }

  QByteArrayView in_;
  qsizetype at_ = 0;
  QByteArray out_;
  qsizetype headerEnd_ = 2;
  int orientation_ = 1;
  bool sawExif_ = false;
  bool sawScan_ = false;
};

} // namespace

std::optional<QByteArray> filterJpeg(QByteArrayView jpeg) {
  if (!jpeg.startsWith(QByteArrayView("\xFF\xD8", 2)))
    return std::nullopt;
  return JpegWalk(jpeg).run();
}
