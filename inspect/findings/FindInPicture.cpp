#include "FindInPicture.h"

#include "FindingBuilder.h"
#include "LargeFiles.h"
#include "NativePath.h"
#include "picture/HeifItems.h"
#include "picture/PictureExif.h"
#include "picture/PngText.h"

#include <exiv2/exiv2.hpp>

#include <cstring>
#include <exception>
#include <mutex>

namespace {

constexpr qint64 MaxPictureBytes = 256 * 1024 * 1024;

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
  if (!image.get())
    throw std::runtime_error("not a picture the library reads");
  image->readMetadata();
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

void findInPicture(const QString& path, QList<Finding>& findings) {
  // Read in large pages: a clean copy inspects a large photo twice.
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
  findInPictureBytes(QByteArray::fromRawData(image.data(), qsizetype(image.size())), QString(),
                     findings);
}

void findInPictureBytes(const QByteArray& data, const QString& where, QList<Finding>& findings) {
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
  return at(0, "\xFF\xD8\xFF") || at(0, "\x89PNG\r\n\x1A\n") || at(0, "II*") || at(0, "MM\0*") ||
         (at(0, "RIFF") && at(8, "WEBP")) || at(4, "ftyp");
}

} // namespace

void findInPackagePicture(const QByteArray& data, const QString& where, QList<Finding>& findings) {
  if (isReadablePicture(data))
    findInPictureBytes(data, where, findings);
}
