/*
 * Turns Exiv2's parsed Exif, XMP and IPTC data into findings. Each public function runs findKeys
 * over a fixed table of keys. findKeys reads each key's text through datumText and files it with
 * the table's bilingual label and the shared PictureRisk text. Exif also gets a decoded GPS
 * position and the embedded thumbnail, and XMP gets its editing history grouped into one line per
 * event. Every finding is located with pictureWhere, which puts the picture's own place, when it
 * has one, before the metadata key.
 */
#include "PictureExif.h"

#include "findings/FindingBuilder.h"

#include <exiv2/exiv2.hpp>

#include <QMap>

#include <cmath>
#include <optional>

namespace {

// Caps the number of distinct history events, not the fields within one event.
constexpr int MaxHistory = 100;

// key is an Exiv2 key string, turned into the library's key type only when looked up.
struct KeyFinding {
  const char* key;
  FindingCategory category;
  FindingText what;
};

// Shared by every finding from the key tables; the position, thumbnail and history findings carry
// their own text.
const FindingText PictureRisk{QStringLiteral("写真の情報から、撮影者や撮影機材が分かります"),
                              QStringLiteral("Tells who took the picture and with what")};

// Windows' XP tags are UTF-16 bytes, and a user comment starts with its
// character set: only the library's printed form gives their text.
QString datumText(const Exiv2::Metadatum& datum) {
  const std::string key = datum.key();
  // ".XP" matches every Windows XP tag, such as Exif.Image.XPAuthor and XPComment; other tags use
  // the library's plain value text.
  const bool printed = key.find(".XP") != std::string::npos || key == "Exif.Photo.UserComment";
  return QString::fromStdString(printed ? datum.print() : datum.toString()).trimmed();
}

// Constructing the key can throw for a name the library does not know; findKeys catches that. A
// missing key gives an empty string.
template <typename Data, typename Key> QString valueOf(const Data& data, const char* key) {
  const auto it = data.findKey(Key(key));
  return it == data.end() ? QString() : datumText(*it);
}

// Degrees, minutes and seconds as three rationals; nothing when any
// denominator is zero.
std::optional<double> degrees(const Exiv2::ExifData& exif, const char* key, const char* refKey) {
  const auto it = exif.findKey(Exiv2::ExifKey(key));
  if (it == exif.end() || it->count() != 3)
    return std::nullopt;
  double value = 0;
  double unit = 1;
  // unit goes 1, 60, 3600, so 35/1, 30/1, 36/1 sums to 35 + 0.5 + 0.01 = 35.51. A reference
  // starting with S or W then makes the value negative.
  for (long i = 0; i < 3; ++i) {
    const Exiv2::Rational part = it->toRational(i);
    if (part.second == 0)
      return std::nullopt;
    value += double(part.first) / double(part.second) / unit;
    unit *= 60;
  }
  const QString ref = valueOf<Exiv2::ExifData, Exiv2::ExifKey>(exif, refKey);
  if (ref.startsWith(u'S') || ref.startsWith(u'W'))
    value = -value;
  // Large numerators over tiny denominators can still yield a non-finite sum, which is rejected
  // like a zero denominator.
  return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// Both coordinates must decode, or nothing is reported. Each is printed with six decimals, giving
// text such as "35.510000, -139.700000".
void findPosition(const Exiv2::ExifData& exif, const QString& where, QList<Finding>& findings) {
  const auto latitude = degrees(exif, "Exif.GPSInfo.GPSLatitude", "Exif.GPSInfo.GPSLatitudeRef");
  const auto longitude = degrees(exif, "Exif.GPSInfo.GPSLongitude", "Exif.GPSInfo.GPSLongitudeRef");
  if (!latitude || !longitude)
    return;
  findings.append(
      Finding{FindingCategory::Location,
              {QStringLiteral("撮影位置 (GPS)"), QStringLiteral("Position (GPS)")},
              QStringLiteral("%1, %2").arg(*latitude, 0, 'f', 6).arg(*longitude, 0, 'f', 6),
              pictureWhere(where, QStringLiteral("Exif.GPSInfo")),
              {QStringLiteral("撮影した場所（自宅など）が分かります"),
               QStringLiteral("Shows where the picture was taken, such as a home")},
              1});
}

void findThumbnail(const Exiv2::ExifData& exif, const QString& where, QList<Finding>& findings) {
  const Exiv2::ExifThumbC thumb(exif);
  // A buffer size of zero or less means the Exif data has no thumbnail.
  const Exiv2::DataBuf data = thumb.copy();
  if (data.size_ <= 0)
    return;
  findings.append(Finding{
      FindingCategory::Thumbnail,
      {QStringLiteral("埋め込まれた縮小画像"), QStringLiteral("Embedded thumbnail")},
      QStringLiteral("%1, %2 bytes").arg(QString::fromLatin1(thumb.mimeType())).arg(data.size_),
      pictureWhere(where, QStringLiteral("Exif.Thumbnail")),
      {QStringLiteral("切り抜き・修正する前の画像が残っていることがあります"),
       QStringLiteral("May still show the picture as it was before cropping or retouching")},
      1});
}

// Maker-note serial numbers of several makes share one label; a key unknown to the library at run
// time is skipped by findKeys rather than failing the scan.
const KeyFinding ExifKeys[] = {
    {"Exif.Image.Make",
     FindingCategory::Device,
     {QStringLiteral("カメラのメーカー"), QStringLiteral("Camera make")}},
    {"Exif.Image.Model",
     FindingCategory::Device,
     {QStringLiteral("カメラの機種"), QStringLiteral("Camera model")}},
    {"Exif.Photo.BodySerialNumber",
     FindingCategory::Device,
     {QStringLiteral("カメラの製造番号"), QStringLiteral("Camera serial number")}},
    {"Exif.Canon.SerialNumber",
     FindingCategory::Device,
     {QStringLiteral("カメラの製造番号"), QStringLiteral("Camera serial number")}},
    {"Exif.Nikon3.SerialNumber",
     FindingCategory::Device,
     {QStringLiteral("カメラの製造番号"), QStringLiteral("Camera serial number")}},
    {"Exif.Olympus.SerialNumber",
     FindingCategory::Device,
     {QStringLiteral("カメラの製造番号"), QStringLiteral("Camera serial number")}},
    {"Exif.Photo.LensMake",
     FindingCategory::Device,
     {QStringLiteral("レンズのメーカー"), QStringLiteral("Lens make")}},
    {"Exif.Photo.LensModel",
     FindingCategory::Device,
     {QStringLiteral("レンズの機種"), QStringLiteral("Lens model")}},
    {"Exif.Photo.LensSerialNumber",
     FindingCategory::Device,
     {QStringLiteral("レンズの製造番号"), QStringLiteral("Lens serial number")}},
    {"Exif.Photo.CameraOwnerName",
     FindingCategory::Property,
     {QStringLiteral("カメラの所有者"), QStringLiteral("Camera owner")}},
    {"Exif.Image.Artist",
     FindingCategory::Property,
     {QStringLiteral("撮影者"), QStringLiteral("Artist")}},
    {"Exif.Image.Copyright",
     FindingCategory::Property,
     {QStringLiteral("著作権者"), QStringLiteral("Copyright")}},
    {"Exif.Image.XPAuthor",
     FindingCategory::Property,
     {QStringLiteral("作成者"), QStringLiteral("Author")}},
    {"Exif.Image.Software",
     FindingCategory::Property,
     {QStringLiteral("ソフトウェア"), QStringLiteral("Software")}},
    {"Exif.Image.HostComputer",
     FindingCategory::Device,
     {QStringLiteral("コンピューター"), QStringLiteral("Host computer")}},
    {"Exif.Photo.DateTimeOriginal",
     FindingCategory::PictureMetadata,
     {QStringLiteral("撮影日時"), QStringLiteral("Date taken")}},
    {"Exif.Photo.UserComment",
     FindingCategory::Comment,
     {QStringLiteral("コメント"), QStringLiteral("Comment")}},
    {"Exif.Image.XPComment",
     FindingCategory::Comment,
     {QStringLiteral("コメント"), QStringLiteral("Comment")}},
    {"Exif.Photo.ImageUniqueID",
     FindingCategory::Identifier,
     {QStringLiteral("画像 ID"), QStringLiteral("Image id")}},
};

// The three xmpMM ids share one label; each is still reported under its own key in the location.
const KeyFinding XmpKeys[] = {
    {"Xmp.dc.creator",
     FindingCategory::Property,
     {QStringLiteral("作成者 (XMP)"), QStringLiteral("Creator (XMP)")}},
    {"Xmp.dc.rights",
     FindingCategory::Property,
     {QStringLiteral("著作権 (XMP)"), QStringLiteral("Rights (XMP)")}},
    {"Xmp.xmp.CreatorTool",
     FindingCategory::Property,
     {QStringLiteral("作成ツール (XMP)"), QStringLiteral("Creator tool (XMP)")}},
    {"Xmp.xmpMM.DocumentID",
     FindingCategory::Identifier,
     {QStringLiteral("文書 ID (XMP)"), QStringLiteral("Document id (XMP)")}},
    {"Xmp.xmpMM.InstanceID",
     FindingCategory::Identifier,
     {QStringLiteral("文書 ID (XMP)"), QStringLiteral("Document id (XMP)")}},
    {"Xmp.xmpMM.OriginalDocumentID",
     FindingCategory::Identifier,
     {QStringLiteral("文書 ID (XMP)"), QStringLiteral("Document id (XMP)")}},
    {"Xmp.aux.SerialNumber",
     FindingCategory::Device,
     {QStringLiteral("カメラの製造番号"), QStringLiteral("Camera serial number")}},
    {"Xmp.aux.LensSerialNumber",
     FindingCategory::Device,
     {QStringLiteral("レンズの製造番号"), QStringLiteral("Lens serial number")}},
};

const KeyFinding IptcKeys[] = {
    {"Iptc.Application2.Byline",
     FindingCategory::Property,
     {QStringLiteral("撮影者 (IPTC)"), QStringLiteral("By-line (IPTC)")}},
    {"Iptc.Application2.Copyright",
     FindingCategory::Property,
     {QStringLiteral("著作権 (IPTC)"), QStringLiteral("Copyright (IPTC)")}},
    {"Iptc.Application2.Contact",
     FindingCategory::Property,
     {QStringLiteral("連絡先 (IPTC)"), QStringLiteral("Contact (IPTC)")}},
};

// Keys are tried in table order, so findings appear in that order; each key not skipped yields one
// addFinding call, even with empty text.
template <typename Data, typename Key, size_t N>
void findKeys(const Data& data, const KeyFinding (&keys)[N], const QString& where,
              QList<Finding>& findings) {
  for (const KeyFinding& key : keys) {
    QString value;
    try {
      value = valueOf<Data, Key>(data, key.key);
    } catch (const std::exception&) {
      continue; // a key this build of the library does not know
    }
    // The library gives empty text fields of the comment tags as a charset only.
    if (value == QStringLiteral("charset=Ascii") || value == QStringLiteral("charset=Unicode"))
      continue;
    addFinding(findings, key.category, key.what, value,
               pictureWhere(where, QString::fromLatin1(key.key)), PictureRisk);
  }
}

// The events of xmpMM:History as one line each: their fields by index.
QStringList historyEvents(const Exiv2::XmpData& xmp) {
  // A QMap keyed by event index, so lines come out in index order, whatever order the library
  // lists the fields in.
  QMap<int, QStringList> events;
  const QString prefix = QStringLiteral("Xmp.xmpMM.History[");
  for (const Exiv2::Xmpdatum& datum : xmp) {
    const QString key = QString::fromStdString(datum.key());
    // The event's own node only says that it is a structure.
    if (!key.startsWith(prefix) || !key.contains(QStringLiteral("]/")))
      continue;
    // "Xmp.xmpMM.History[3]/stEvt:action" gives "3]/stEvt:action", then "3". Text that is not a
    // number gives 0, which the index > 0 test drops.
    const int index = key.mid(prefix.size()).section(u']', 0, 0).toInt();
    // New events are only started while fewer than MaxHistory exist; events already started keep
    // collecting their later fields.
    if (index > 0 && (events.contains(index) || events.size() < MaxHistory))
      events[index].append(datumText(datum));
  }
  QStringList lines;
  for (const QStringList& event : events)
    lines.append(event.join(u' '));
  return lines;
}

} // namespace

// A picture file has no place of its own, so only the key is used; a picture inside a document
// gets "media/a.jpg Exif.Image.Make".
QString pictureWhere(const QString& where, const QString& key) {
  return where.isEmpty() ? key : where + u' ' + key;
}

// Findings are appended in this order: position, the Exif key table, then thumbnail.
void findInExif(const Exiv2::ExifData& exif, const QString& where, QList<Finding>& findings) {
  findPosition(exif, where, findings);
  findKeys<Exiv2::ExifData, Exiv2::ExifKey>(exif, ExifKeys, where, findings);
  findThumbnail(exif, where, findings);
}

void findInXmp(const Exiv2::XmpData& xmp, const QString& where, QList<Finding>& findings) {
  findKeys<Exiv2::XmpData, Exiv2::XmpKey>(xmp, XmpKeys, where, findings);
  const QStringList history = historyEvents(xmp);
  // The number of events goes with the joined text as the finding's count.
  addFinding(findings, FindingCategory::Revision,
             {QStringLiteral("編集履歴 (XMP)"), QStringLiteral("Editing history (XMP)")},
             history.join(QStringLiteral("; ")),
             pictureWhere(where, QStringLiteral("Xmp.xmpMM.History")),
             {QStringLiteral("いつ、どのツールで編集されたかが分かります"),
              QStringLiteral("Shows when and with which programs the file was edited")},
             int(history.size()));
}

void findInIptc(const Exiv2::IptcData& iptc, const QString& where, QList<Finding>& findings) {
  findKeys<Exiv2::IptcData, Exiv2::IptcKey>(iptc, IptcKeys, where, findings);
}
