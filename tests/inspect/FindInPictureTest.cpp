#include "findings/FindInPicture.h"
#include "findings/picture/PngText.h"

#include "FindingRows.h"
#include <QtEndian>

#include <QFile>

// Pictures tagged by exiftool (tests/data/make-picture-fixtures.sh), read by
// the real metadata library.
namespace {

using C = FindingCategory;

QList<Finding> inspect(const char* fixture) {
  QList<Finding> findings;
  findInPicture(fixturePath("picture", fixture), findings);
  return findings;
}

TEST(FindInPicture, EachKindIsFoundInItsFixture) {
  const FindingRow rows[] = {
      {"camera.jpg", C::Location, "35.681236, 139.767125", "Exif.GPSInfo"},
      {"south-west.jpg", C::Location, "-33.868800, -70.669300", "Exif.GPSInfo"},
      {"camera.jpg", C::Device, "Orvo X100", "Exif.Image.Model"},
      {"camera.jpg", C::Device, "SN-0042-7781", "Exif.Photo.BodySerialNumber"},
      {"camera.jpg", C::Device, "Orvo 23mm", "Exif.Photo.LensModel"},
      {"camera.jpg", C::Device, "LS-5501", "Exif.Photo.LensSerialNumber"},
      {"camera.jpg", C::Property, "Hanako Sato", "Exif.Photo.CameraOwnerName"},
      {"camera.jpg", C::Property, "Hanako Sato", "Exif.Image.Artist"},
      {"camera.jpg", C::Property, "(c) Example Trading", "Exif.Image.Copyright"},
      {"camera.jpg", C::Property, "PhotoTool 2.0", "Exif.Image.Software"},
      {"camera.jpg", C::PictureMetadata, "2024:05:01 09:30:00", "Exif.Photo.DateTimeOriginal"},
      {"camera.jpg", C::Thumbnail, "image/jpeg", "Exif.Thumbnail"},
      {"camera.jpg", C::Property, "Taro Yamada", "Iptc.Application2.Byline"},
      {"camera.jpg", C::Identifier, "xmp.did:0a1b2c3d", "Xmp.xmpMM.DocumentID"},
      {"camera.jpg", C::Revision, "created PhotoTool 2.0 2024-05-01T10:00:00", "Xmp.xmpMM.History",
       1},
      {"camera.jpg", C::Revision, "Struct", "Xmp.xmpMM.History", 0, true},
      {"text.png", C::PictureMetadata, "Author: Hanako Sato", "tEXt Author"},
      {"text.png", C::PictureMetadata, "Comment: draft for the board", "tEXt Comment"},
      {"text.png", C::PictureMetadata, "Description: note for the packed chunk",
       "zTXt Description"},
      {"text.png", C::PictureMetadata, "2024-05-02 08:15:30", "tIME"},
      {"artist.tif", C::Property, "Jiro Suzuki", "Exif.Image.Artist"},
      {"phone.heic", C::Location, "34.702485, 135.495951", "Exif.GPSInfo"},
      {"phone.heic", C::Device, "Orvo Phone 7", "Exif.Image.Model"},
      {"phone.heic", C::Property, "Hanako Sato", "Xmp.dc.creator"},
      {"phone.webp", C::Location, "34.702485, 135.495951", "Exif.GPSInfo"},
      {"phone.webp", C::Device, "Orvo Phone 7", "Exif.Image.Model"},
      {"phone.webp", C::Property, "Hanako Sato", "Xmp.dc.creator"},
      {"artist.tif", C::Device, "Scanmaster", "Exif.Image.Make"},
      {"not-a-picture.jpg", C::Unreadable, "could not be read: ", "file"},
      {"missing.jpg", C::Unreadable, "could not be read: ", "file"},
  };
  for (const FindingRow& row : rows)
    expectRow(inspect(row.fixture), row);
}

TEST(FindInPicture, PicturesWithNothingUnseenGiveNoFinding) {
  for (const char* fixture : {"plain.jpg", "plain.png"}) {
    const QList<Finding> findings = inspect(fixture);
    EXPECT_TRUE(findings.isEmpty()) << fixture << "\n" << listed(findings);
  }
}

TEST(FindInPicture, APictureInsideADocumentIsNamedByItsPlace) {
  QFile file(fixturePath("picture", "camera.jpg"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QList<Finding> findings;
  findInPictureBytes(file.readAll(), QStringLiteral("word/media/image1.jpeg"), findings);
  expectRow(findings, {"camera.jpg in a part", C::Location, "35.681236",
                       "word/media/image1.jpeg Exif.GPSInfo"});
}

QByteArray pngChunk(const char* type, const QByteArray& body) {
  QByteArray length(4, '\0');
  qToBigEndian<quint32>(quint32(body.size()), length.data());
  return length + type + body + QByteArray(4, '\0'); // the reader checks no CRC
}

TEST(FindInPicture, APackedTextChunkUnpacksNoFurtherThanTheLimit) {
  const QByteArray packed = qCompress(QByteArray(8 * 1024 * 1024, 'a'), 9).mid(4);
  const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) +
                         pngChunk("zTXt", QByteArray("Comment\0\0", 9) + packed) +
                         pngChunk("IEND", QByteArray());
  const QList<PngTextEntry> entries = pngTextEntries(png);
  ASSERT_EQ(entries.size(), 1);
  EXPECT_EQ(entries[0].keyword, QStringLiteral("Comment"));
  EXPECT_EQ(entries[0].text.size(), 1024 * 1024);
  EXPECT_TRUE(entries[0].text.startsWith(QStringLiteral("aaaa")));
}

} // namespace
