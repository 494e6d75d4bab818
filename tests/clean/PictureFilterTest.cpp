/*
 * Tests filterPicture and writeCleanPicture. filterPicture takes the bytes of a JPEG or PNG and
 * returns a copy stripped of metadata, or nothing when it cannot parse them; writeCleanPicture
 * writes that copy to a target file. The checks compare decoded pixels with orientation left
 * unapplied and require the copy's image data to appear unchanged in the original. They also run
 * the inspection and exiftool over the copies for anything left, plant single segments to see
 * which are kept, and feed damaged files that must be refused.
 */
#include "PictureFilter.h"
#include "ExifOrientation.h"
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
  // Orientation is not applied, so pixels are compared as stored; the orientation tag itself is
  // checked separately by exiftool and the large-picture test.
  reader.setAutoTransform(false);
  return reader.read();
}

// What a decoder reads the pixels from in a copy (which holds no embedded
// thumbnail to be mistaken for it): a JPEG's scans with their tables and
// restart markers, a PNG's image chunks.
QByteArray pictureData(const QByteArray& copy) {
  // For a PNG, takes from the length field before the first IDAT type up to, but not including,
  // the length field before IEND: all image chunks with their CRCs. For a JPEG, takes from the
  // first start-of-scan marker through the last end-of-image marker, its two bytes included.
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
    // A fixture with no findings would make the empty inspection of the copy below prove nothing.
    ASSERT_FALSE(inspectFile(cleanFixture(fixture)).findings.isEmpty());
    const std::optional<QByteArray> copy = filterPicture(original);
    ASSERT_TRUE(copy.has_value());

    const QImage before = decoded(original);
    ASSERT_FALSE(before.isNull());
    EXPECT_TRUE(decoded(*copy) == before);
    const QByteArray data = pictureData(*copy);
    // The data must be longer than 12 bytes, so a trivially short match in the original cannot
    // pass.
    EXPECT_GT(data.size(), 12);
    EXPECT_TRUE(original.contains(data)) << "the picture data changed";

    const Inspection copyInspection = inspectFile(writeTemp(dir, fixture, *copy));
    EXPECT_TRUE(copyInspection.findings.isEmpty()) << findingList(copyInspection.findings);
    for (const char* value : Planted)
      EXPECT_FALSE(copy->contains(value)) << value;
    // Comparing the optionals also fails if the second pass refuses the copy.
    EXPECT_EQ(filterPicture(*copy), copy) << "a second clean changed the copy";
  }
}

// exiftool reads more than the inspection reports: after the copy it must
// find the orientation as before and no tag that names or places anyone.
TEST(PictureFilter, ExiftoolFindsOnlyTheOrientationLeft) {
  TempDir dir;
  // -j prints JSON, -n prints numeric values, and -G prefixes each key with its group, as in
  // "EXIF:Make".
  QStringList arguments{QStringLiteral("-j"), QStringLiteral("-n"), QStringLiteral("-G")};
  for (const char* name : Tagged) {
    const QString fixture = QString::fromLatin1(name);
    // Arguments alternate original and copy for each fixture; value() throws if the filter refuses
    // one, which fails the test.
    arguments << cleanFixture(fixture)
              << writeTemp(dir, fixture, filterPicture(fileBytes(cleanFixture(fixture))).value());
  }
  QProcess exiftool;
  exiftool.start(QStringLiteral("exiftool"), arguments);
  ASSERT_TRUE(exiftool.waitForFinished(60000)) << "exiftool (libimage-exiftool-perl) did not run";
  const QJsonArray files = QJsonDocument::fromJson(exiftool.readAllStandardOutput()).array();
  // The three option flags are the only arguments that are not files, so there is one JSON object
  // per file, in original-then-copy pairs.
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
    // At least one watched key must appear in the original, or the pair proves nothing.
    EXPECT_TRUE(std::any_of(gone.cbegin(), gone.cend(),
                            [&](const QString& key) { return original.contains(key); }));
    // A missing orientation counts as 1 on both sides, so a fixture without the tag passes when
    // its copy has none either.
    EXPECT_EQ(copy[QStringLiteral("EXIF:Orientation")].toInt(1),
              original[QStringLiteral("EXIF:Orientation")].toInt(1));
    for (const QString& key : gone)
      EXPECT_FALSE(copy.contains(key)) << key.toStdString() << " left in the copy";
  }
}

// A JFIF header may carry its own small picture after the densities.
TEST(PictureFilter, TheJfifHeaderStaysWithoutItsThumbnail) {
  const QByteArray plain = fileBytes(cleanFixture(QStringLiteral("progressive.jpg")));
  // The fixture must begin with a JFIF segment at byte 2, whose identifier starts at byte 6.
  ASSERT_TRUE(plain.mid(2, 2) == "\xFF\xE0" && plain.mid(6, 5) == QByteArray("JFIF\0", 5));
  // Bytes 6 to 17 are the identifier, version, units and densities. Then comes a 1 by 1 thumbnail
  // with three bytes of pixel data, 17 bytes in all, so the length byte written below is 19. The
  // planted segment replaces the plain one, and the plain file resumes at byte 20.
  const QByteArray header = plain.mid(6, 12) + "\x01\x01" + "\x12\x34\x56";
  const QByteArray withThumbnail =
      plain.left(2) + "\xFF\xE0" + char(0) + char(header.size() + 2) + header + plain.mid(20);
  const std::optional<QByteArray> copy = filterPicture(withThumbnail);
  ASSERT_TRUE(copy.has_value());
  // The copy's header must be exactly the plain file's header, followed by the next marker at byte
  // 20.
  EXPECT_EQ(copy->mid(2, 20), plain.mid(2, 18) + "\xFF\xDB")
      << "the header as it was without a thumbnail, then the tables";
  EXPECT_FALSE(copy->contains("\x12\x34\x56"));
  EXPECT_TRUE(decoded(*copy) == decoded(plain));
}

// The two-byte big-endian length counts itself plus the payload: an 18-byte payload gives 20,
// written 0x00 0x14.
QByteArray jpegSegment(char marker, const QByteArray& payload) {
  return QByteArray("\xFF") + marker + char((payload.size() + 2) >> 8) +
         char((payload.size() + 2) & 0xFF) + payload;
}

// Each kind of segment planted after the JFIF header of a real JPEG: what
// decoding needs stays byte for byte, the rest goes.
TEST(PictureFilter, EachSegmentKindMeetsItsFate) {
  const QByteArray plain = fileBytes(cleanFixture(QStringLiteral("progressive.jpg")));
  const struct {
    const char* kind;
    QByteArray segment;
    bool kept;
  } rows[] = {
      {"ICC profile", jpegSegment('\xE2', QByteArray("ICC_PROFILE\0\x01\x01colour", 20)), true},
      {"Adobe colour transform", jpegSegment('\xEE', "Adobe\x00\x64\x00\x00\x00\x00\x01"), true},
      {"multi-picture index", jpegSegment('\xE2', QByteArray("MPF\0II*\0index", 13)), false},
      {"XMP", jpegSegment('\xE1', "http://ns.adobe.com/xap/1.0/\0<x:xmpmeta>Hanako"), false},
      {"Photoshop IPTC", jpegSegment('\xED', "Photoshop 3.0\08BIM byline"), false},
      {"comment", jpegSegment('\xFE', "made by Hanako"), false},
      {"other application data", jpegSegment('\xEF', "vendor serial 1234"), false},
  };
  for (const auto& row : rows) {
    // Offset 20 is right after the JFIF segment, as the test above asserts for this fixture.
    const QByteArray planted = plain.left(20) + row.segment + plain.mid(20);
    const std::optional<QByteArray> copy = filterPicture(planted);
    ASSERT_TRUE(copy.has_value()) << row.kind;
    // Kept segments must survive whole; dropped ones must not appear at all.
    EXPECT_EQ(copy->contains(row.segment), row.kept) << row.kind;
    // Planting a segment must not change the filtered image data.
    EXPECT_TRUE(copy->contains(pictureData(filterPicture(plain).value()))) << row.kind;
  }
}

// Takes the bytes by value so each row alters its own copy.
QByteArray withByte(QByteArray bytes, qsizetype at, char value) {
  bytes[at] = value;
  return bytes;
}

// Each row must give no copy: a GIF, a JPEG that ends inside or before its scan, and a segment
// length past the end of the file. The PNG rows are one with a flipped bit in IDAT data so its CRC
// fails, one cut before IEND, one whose IDAT is renamed with an uppercase Q and so reads as an
// unknown critical chunk, and one with IEND right after the signature.
TEST(PictureFilter, RefusesWhatItCannotVouchFor) {
  const QByteArray jpeg = fileBytes(cleanFixture(QStringLiteral("progressive.jpg")));
  const QByteArray png = fileBytes(cleanFixture(QStringLiteral("palette.png")));
  // idat is the offset of the first IDAT type, and iend the offset of the length field before
  // IEND.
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
  // Taken before writeCleanPicture runs and checked at the end, around the only call that touches
  // the original.
  const Untouched untouched(original);
  const QString target = dir.write(QStringLiteral("photo_clean.jpg"), QByteArray());
  // The copy must have nothing kept on purpose, and the target must hold exactly filterPicture's
  // output.
  const WriterOutcome outcome = writeCleanPicture(original, target, CleanOptions{});
  ASSERT_TRUE(outcome.ok()) << outcome.error.en.toStdString();
  EXPECT_TRUE(outcome.keptOnPurpose.isEmpty());
  EXPECT_EQ(fileBytes(target), filterPicture(fileBytes(original)).value());
  untouched.check();
}

// A picture whose data is long enough to be copied file to file rather than
// through memory: the copy holds the same bytes as the filter's own, turned
// as the original was and without what it hid.
TEST(WriteCleanPicture, ALargePictureCopiedAsARangeIsTheFilteredPicture) {
  // Noise at quality 100 compresses poorly, which pushes the 700 by 700 file past the 256 KiB
  // asserted below.
  QImage noise(700, 700, QImage::Format_RGB32);
  for (int y = 0; y < noise.height(); ++y)
    for (int x = 0; x < noise.width(); ++x)
      noise.setPixel(x, y, qRgb((x * 7919 + y * 104729) % 251, (x * y) % 253, (x ^ y) % 256));
  QBuffer encoded;
  ASSERT_TRUE(encoded.open(QIODevice::WriteOnly));
  ASSERT_TRUE(noise.save(&encoded, "JPEG", 100));
  const QByteArray plain = encoded.data();
  ASSERT_TRUE(plain.startsWith("\xFF\xD8\xFF\xE0"));
  // The JFIF length at bytes 4 and 5 counts from byte 4, so a length of 16 gives 20, where the
  // Exif segment is inserted.
  const qsizetype afterJfif = 4 + ((uchar(plain[4]) << 8) | uchar(plain[5]));
  // Plants an Exif orientation of 6, a comment and trailing bytes after the image; only the
  // orientation must survive.
  QByteArray tagged = plain.left(afterJfif) +
                      jpegSegment('\xE1', QByteArray("Exif\0\0", 6) + orientationOnlyExif(6)) +
                      jpegSegment('\xFE', "draft for the board") + plain.mid(afterJfif) +
                      "APPENDED-SECRET";
  ASSERT_GT(tagged.size(), 256 * 1024);

  TempDir dir;
  const QString original = dir.write(QStringLiteral("large.jpg"), tagged);
  const QString target = dir.write(QStringLiteral("large_clean.jpg"), QByteArray());
  const WriterOutcome outcome = writeCleanPicture(original, target, CleanOptions{});
  ASSERT_TRUE(outcome.ok()) << outcome.error.en.toStdString();
  const QByteArray copy = fileBytes(target);
  // The file-to-file path must give exactly the bytes filterPicture gives in memory.
  EXPECT_EQ(copy, filterPicture(tagged).value());
  EXPECT_FALSE(copy.contains("draft for the board"));
  EXPECT_FALSE(copy.contains("APPENDED-SECRET"));
  EXPECT_EQ(decoded(copy), decoded(tagged));
  QBuffer turned;
  turned.setData(copy);
  // Orientation 6 must still read as a 90-degree rotation, so the turn survived the copy.
  EXPECT_EQ(QImageReader(&turned).transformation(), QImageIOHandler::TransformationRotate90);
}

TEST(WriteCleanPicture, SaysWhyWhenThereIsNoCopy) {
  TempDir dir;
  const QString target = dir.write(QStringLiteral("copy.jpg"), QByteArray());
  // Three bytes: the start of a JPEG, cut off after its first marker byte.
  const QString damaged = dir.write(QStringLiteral("damaged.jpg"), QByteArray("\xFF\xD8\xFF", 3));
  for (const QString& source : {damaged, dir.file(QStringLiteral("missing.jpg"))}) {
    const WriterOutcome outcome = writeCleanPicture(source, target, CleanOptions{});
    EXPECT_FALSE(outcome.ok()) << source.toStdString();
    EXPECT_FALSE(outcome.error.ja.isEmpty());
  }
  // Neither failure may write anything into the target.
  EXPECT_TRUE(fileBytes(target).isEmpty());
}

} // namespace
