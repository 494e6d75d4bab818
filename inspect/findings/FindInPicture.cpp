/*
 * Reads a picture's metadata with Exiv2 and turns it into findings, from a path or from bytes
 * inside another file. findInPicture keeps only a JPEG's head, or else reads the whole file up to
 * 256 MB. It hands the bytes to findInPictureBytes, which sets the library up once, then reads
 * Exif, XMP, IPTC, the comment and PNG text chunks. HEIF files whose metadata the library does not
 * surface have their Exif and XMP items read directly. Any exception becomes one Unreadable
 * finding at the picture's place.
 */
#include "FindInPicture.h"

#include "FindingBuilder.h"
#include "LargeFiles.h"
#include "NativePath.h"
#include "picture/HeifItems.h"
#include "picture/PictureExif.h"
#include "picture/PngText.h"

#include <exiv2/exiv2.hpp>

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <exception>
#include <mutex>
#include <optional>

namespace {

constexpr qint64 MaxPictureBytes = 256 * 1024 * 1024;

// Runs once per process, even with several threads: logging is muted, the XMP parser is set up
// before any decode, and ISO BMFF (HEIF) reading is switched on.
void setUpLibrary() {
  static std::once_flag once;
  std::call_once(once, [] {
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    Exiv2::XmpParser::initialize();
    Exiv2::enableBMFF(true);
  });
}

void findInPngText(const QByteArray& data, const QString& where, QList<Finding>& findings) {
  for (const PngTextEntry& entry : pngTextEntries(data)) {
    // A tIME chunk reports its text alone. Other chunks prefix the keyword, and their place names
    // the chunk and then the keyword.
    const bool isTime = entry.chunk == QStringLiteral("tIME");
    addFinding(findings, FindingCategory::PictureMetadata,
               isTime ? FindingText{QStringLiteral("最終更新日時 (PNG)"),
                                    QStringLiteral("Last modified (PNG)")}
                      : FindingText{QStringLiteral("テキスト (PNG)"), QStringLiteral("Text (PNG)")},
               isTime ? entry.text : entry.keyword + QStringLiteral(": ") + entry.text,
               pictureWhere(where, entry.chunk + (isTime ? QString() : u' ' + entry.keyword)),
               {QStringLiteral("画像ファイルに、表示されない文字情報が含まれています"),
                QStringLiteral("The picture file holds text that is not shown")});
  }
}

void findInHeifItems(const QByteArray& data, const QString& where, QList<Finding>& findings) {
  const HeifMetadata items = heifMetadata(data);
  for (const QByteArray& tiff : items.exif) {
    Exiv2::ExifData exif;
    Exiv2::ExifParser::decode(exif, reinterpret_cast<const Exiv2::byte*>(tiff.constData()),
                              uint32_t(tiff.size()));
    findInExif(exif, where, findings);
  }
  for (const QByteArray& packet : items.xmp) {
    Exiv2::XmpData xmp;
    Exiv2::XmpParser::decode(xmp, packet.toStdString());
    findInXmp(xmp, where, findings);
  }
}

void readMetadata(const QByteArray& data, const QString& where, QList<Finding>& findings) {
  auto image = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(data.constData()),
                                         long(data.size()));
  // A null image means the bytes match no format the library knows; the throw reaches
  // findInPictureBytes, which reports it.
  if (!image.get())
    throw std::runtime_error("not a picture the library reads");
  image->readMetadata();
  // When the BMFF read surfaced neither Exif nor XMP, the items are read directly instead, and
  // IPTC and the comment are not looked at.
  if (image->imageType() == Exiv2::ImageType::bmff && image->exifData().empty() &&
      image->xmpData().empty()) {
    findInHeifItems(data, where, findings);
    return;
  }
  findInExif(image->exifData(), where, findings);
  findInXmp(image->xmpData(), where, findings);
  findInIptc(image->iptcData(), where, findings);
  // A PNG's comment is one of its text chunks, reported with the others.
  if (image->imageType() == Exiv2::ImageType::png)
    return;
  addFinding(findings, FindingCategory::Comment,
             {QStringLiteral("コメント"), QStringLiteral("Comment")},
             QString::fromStdString(image->comment()).trimmed(),
             pictureWhere(where, QStringLiteral("comment")),
             {QStringLiteral("画像ファイルに、表示されないコメントが含まれています"),
              QStringLiteral("The picture file holds a comment that is not shown")});
}

} // namespace

namespace {

// A JPEG's bytes up to its first scan: every segment the library reads
// stands before it, and it reads no further. nullopt where the walk finds no
// scan; the whole file is read then.
std::optional<QByteArray> jpegHead(const QString& path) {
  constexpr qint64 Chunk = 64 * 1024;
  // A path that is not a regular file, cannot be opened or does not start as a JPEG gives nullopt,
  // so the caller falls back to reading the whole file, which reports any error.
  if (!QFileInfo(path).isFile())
    return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return std::nullopt;
  QByteArray head;
  // Fills head to at least the given size, reading 64 KB or more at a time so that many small
  // segments do not each cost a read; returns false at end of file.
  const auto have = [&](qsizetype bytes) {
    while (head.size() < bytes) {
      const QByteArray more = file.read(std::max<qint64>(Chunk, bytes - head.size()));
      if (more.isEmpty())
        return false;
      head += more;
    }
    return true;
  };
  if (!have(2) || !head.startsWith("\xFF\xD8"))
    return std::nullopt;
  qsizetype at = 2;
  // Each segment starts with 0xFF and a marker. For a segment at offset 2 with a length field of
  // 16, the marker ends at 4 and the next segment starts at 4 + 16 = 20, since the length counts
  // its own two bytes. The walk stops at MaxPictureBytes, at end of file, or where no 0xFF stands.
  while (at < MaxPictureBytes && have(at + 2) && uchar(head[at]) == 0xFF) {
    const uchar marker = uchar(head[at + 1]);
    if (marker == 0xFF) { // fill byte
      ++at;
      continue;
    }
    at += 2;
    if (marker == 0xDA) {
      head.truncate(at);
      return head;
    }
    // These markers stand alone, with no length field after them.
    if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01)
      continue;
    // Another start, an end before any scan, or a cut-off length field leaves no head to take.
    if (marker == 0xD8 || marker == 0xD9 || !have(at + 2))
      break;
    const qsizetype length = (uchar(head[at]) << 8) | uchar(head[at + 1]);
    // A length under 2 cannot even cover its own field and would stall the walk or step it back.
    if (length < 2)
      break;
    at += length;
  }
  return std::nullopt;
}

} // namespace

void findInPicture(const QString& path, QList<Finding>& findings) {
  // A large photo's data is of no interest, and a clean copy inspects it twice.
  if (const std::optional<QByteArray> head = jpegHead(path)) {
    findInPictureBytes(*head, QString(), findings);
    return;
  }
  // Read in large pages: a fresh small page costs more to map than to fill.
  platform::FileImage image;
  const platform::Result read =
      platform::readWholeFile(toNativePath(path).constData(), MaxPictureBytes, image);
  if (read.error == std::errc::file_too_large) {
    findings.append(unreadableFinding(
        QStringLiteral("larger than %1 MB").arg(MaxPictureBytes >> 20), QStringLiteral("file")));
    return;
  }
  if (!read) {
    findings.append(
        unreadableFinding(QString::fromStdString(read.error.message()), QStringLiteral("file")));
    return;
  }
  // fromRawData wraps image's buffer without copying it; image lives until the call returns.
  findInPictureBytes(QByteArray::fromRawData(image.data(), qsizetype(image.size())), QString(),
                     findings);
}

void findInPictureBytes(const QByteArray& data, const QString& where, QList<Finding>& findings) {
  // Unreadable findings need a place even for a file of its own, while readMetadata gets where
  // unchanged.
  const QString place = where.isEmpty() ? QStringLiteral("file") : where;
  try {
    setUpLibrary();
    readMetadata(data, where, findings);
  } catch (const std::exception& e) {
    findings.append(unreadableFinding(QString::fromStdString(e.what()), place));
    return;
  } catch (...) {
    findings.append(unreadableFinding(QStringLiteral("unexpected error"), place));
    return;
  }
  findInPngText(data, where, findings);
}

namespace {

bool isReadablePicture(const QByteArray& data) {
  const auto at = [&data](qsizetype offset, const char* magic) {
    return data.mid(offset, qsizetype(std::strlen(magic))) == magic;
  };
  // Signatures of JPEG, PNG, TIFF, WebP and ISO BMFF. On short data, mid returns fewer bytes, so a
  // short part simply fails each test.
  return at(0, "\xFF\xD8\xFF") || at(0, "\x89PNG\r\n\x1A\n") || at(0, "II*") || at(0, "MM\0*") ||
         (at(0, "RIFF") && at(8, "WEBP")) || at(4, "ftyp");
}

} // namespace

void findInPackagePicture(const QByteArray& data, const QString& where, QList<Finding>& findings) {
  if (isReadablePicture(data))
    findInPictureBytes(data, where, findings);
}
