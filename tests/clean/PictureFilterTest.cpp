#include "PictureFilter.h"
#include "WriteCleanPicture.h"

#include "CleanTestSupport.h"
#include "TempDir.h"
#include "findings/InspectFile.h"

#include <QBuffer>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

// Pictures drawn and tagged by real tools (tests/data/make-clean-pictures.sh).
namespace {

const char* const Tagged[] = {"photo.jpg", "progressive.jpg", "cmyk.jpg", "photo.png",
                              "palette.png"};
// Values planted in the fixtures and the file appended to some of them.
const char* const Planted[] = {
    "Hanako",       "Orvo",    "SN-0042",         "PhotoTool",          "Taro",
    "shot at home", "xmp.did", "APPENDED-SECRET", "draft for the board"};

QImage decoded(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  QImageReader reader(&buffer);
  reader.setAutoTransform(false);
  return reader.read();
}

// What a decoder reads the pixels from in a copy (which holds no embedded
// thumbnail to be mistaken for it): a JPEG's scans with their tables and
// restart markers, a PNG's image chunks.
QByteArray pictureData(const QByteArray& copy) {
  if (copy.startsWith("\x89PNG")) {
    const qsizetype from = copy.indexOf("IDAT") - 4;
    return copy.mid(from, copy.indexOf("IEND") - 4 - from);
  }
  const qsizetype from = copy.indexOf("\xFF\xDA");
  return copy.mid(from, copy.lastIndexOf("\xFF\xD9") + 2 - from);
}

QString writeTemp(const TempDir& dir, const QString& name, const QByteArray& bytes) {
  return dir.write(name, bytes);
}

TEST(PictureFilter, CopiesShowTheSamePixelsByteForByteWithNothingUnseenLeft) {
  TempDir dir;
  for (const char* name : Tagged) {
    SCOPED_TRACE(name);
    const QString fixture = QString::fromLatin1(name);
    const QByteArray original = fileBytes(cleanFixture(fixture));
    ASSERT_FALSE(inspectFile(cleanFixture(fixture)).findings.isEmpty());
    const std::optional<QByteArray> copy = filterPicture(original);
    ASSERT_TRUE(copy.has_value());

    const QImage before = decoded(original);
    ASSERT_FALSE(before.isNull());
    EXPECT_TRUE(decoded(*copy) == before);
    const QByteArray data = pictureData(*copy);
    EXPECT_GT(data.size(), 12);
    EXPECT_TRUE(original.contains(data)) << "the picture data changed";

    const Inspection copyInspection = inspectFile(writeTemp(dir, fixture, *copy));
    EXPECT_TRUE(copyInspection.findings.isEmpty()) << findingList(copyInspection.findings);
    for (const char* value : Planted)
      EXPECT_FALSE(copy->contains(value)) << value;
    EXPECT_EQ(filterPicture(*copy), copy) << "a second clean changed the copy";
  }
}

// exiftool reads more than the inspection reports: after the copy it must
// find the orientation as before and no tag that names or places anyone.
TEST(PictureFilter, ExiftoolFindsOnlyTheOrientationLeft) {
  TempDir dir;
  QStringList arguments{QStringLiteral("-j"), QStringLiteral("-n"), QStringLiteral("-G")};
  for (const char* name : Tagged) {
    const QString fixture = QString::fromLatin1(name);
    arguments << cleanFixture(fixture)
              << writeTemp(dir, fixture, filterPicture(fileBytes(cleanFixture(fixture))).value());
  }
  QProcess exiftool;
  exiftool.start(QStringLiteral("exiftool"), arguments);
  ASSERT_TRUE(exiftool.waitForFinished(60000)) << "exiftool (libimage-exiftool-perl) did not run";
  const QJsonArray files = QJsonDocument::fromJson(exiftool.readAllStandardOutput()).array();
  ASSERT_EQ(files.size(), arguments.size() - 3);
  const QStringList gone{QStringLiteral("EXIF:GPSLatitude"), QStringLiteral("EXIF:Make"),
                         QStringLiteral("EXIF:Artist"),      QStringLiteral("EXIF:ThumbnailImage"),
                         QStringLiteral("XMP:Creator"),      QStringLiteral("IPTC:By-line"),
                         QStringLiteral("File:Comment"),     QStringLiteral("PNG:Author"),
                         QStringLiteral("PNG:ModifyDate"),   QStringLiteral("ExifTool:Warning")};
  for (qsizetype i = 0; i < files.size(); i += 2) {
    const QJsonObject original = files[i].toObject();
    const QJsonObject copy = files[i + 1].toObject();
    SCOPED_TRACE(original[QStringLiteral("SourceFile")].toString().toStdString());
    EXPECT_TRUE(std::any_of(gone.cbegin(), gone.cend(),
                            [&](const QString& key) { return original.contains(key); }));
    EXPECT_EQ(copy[QStringLiteral("EXIF:Orientation")].toInt(1),
              original[QStringLiteral("EXIF:Orientation")].toInt(1));
    for (const QString& key : gone)
      EXPECT_FALSE(copy.contains(key)) << key.toStdString() << " left in the copy";
  }
}

QByteArray withByte(QByteArray bytes, qsizetype at, char value) {
  bytes[at] = value;
  return bytes;
}

TEST(PictureFilter, RefusesWhatItCannotVouchFor) {
  const QByteArray jpeg = fileBytes(cleanFixture(QStringLiteral("progressive.jpg")));
  const QByteArray png = fileBytes(cleanFixture(QStringLiteral("palette.png")));
  const qsizetype idat = png.indexOf("IDAT");
  const qsizetype iend = png.indexOf("IEND") - 4;
  const struct {
    const char* why;
    QByteArray bytes;
  } rows[] = {
      {"no picture", QByteArray("GIF89a\x01\x00\x01\x00")},
      {"JPEG cut in its scan", jpeg.left(jpeg.indexOf("\xFF\xDA") + 40)},
      {"JPEG without a scan", jpeg.left(jpeg.indexOf("\xFF\xDA")) + "\xFF\xD9"},
      {"JPEG segment longer than the file", jpeg.left(4) + "\xFF\xFE\x7F\xFF"},
      {"PNG with a bad checksum", withByte(png, idat + 6, char(png[idat + 6] ^ 1))},
      {"PNG without IEND", png.left(iend)},
      {"PNG with an unknown critical chunk", withByte(png, idat, 'Q')},
      {"PNG not starting with IHDR", png.left(8) + png.mid(iend)},
  };
  for (const auto& row : rows)
    EXPECT_FALSE(filterPicture(row.bytes).has_value()) << row.why;
}

TEST(WriteCleanPicture, WritesTheFilteredCopyAndLeavesTheOriginal) {
  TempDir dir;
  const QString original =
      dir.write(QStringLiteral("photo.jpg"), fileBytes(cleanFixture(QStringLiteral("photo.jpg"))));
  const Untouched untouched(original);
  const QString target = dir.write(QStringLiteral("photo_clean.jpg"), QByteArray());
  const WriterOutcome outcome = writeCleanPicture(original, target, CleanOptions{});
  ASSERT_TRUE(outcome.ok()) << outcome.error.en.toStdString();
  EXPECT_TRUE(outcome.keptOnPurpose.isEmpty());
  EXPECT_EQ(fileBytes(target), filterPicture(fileBytes(original)).value());
  untouched.check();
}

TEST(WriteCleanPicture, SaysWhyWhenThereIsNoCopy) {
  TempDir dir;
  const QString target = dir.write(QStringLiteral("copy.jpg"), QByteArray());
  const QString damaged = dir.write(QStringLiteral("damaged.jpg"), QByteArray("\xFF\xD8\xFF", 3));
  for (const QString& source : {damaged, dir.file(QStringLiteral("missing.jpg"))}) {
    const WriterOutcome outcome = writeCleanPicture(source, target, CleanOptions{});
    EXPECT_FALSE(outcome.ok()) << source.toStdString();
    EXPECT_FALSE(outcome.error.ja.isEmpty());
  }
  EXPECT_TRUE(fileBytes(target).isEmpty());
}

} // namespace
