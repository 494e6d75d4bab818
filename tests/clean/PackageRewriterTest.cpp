/*
 * Tests rewritePackage and rewrittenPackage, which copy a zip package part by part while a
 * PartFilter decides for each part whether to keep, drop or replace it. The fixture writes the
 * source package and an empty target into a temporary folder, runs the rewrite and returns its
 * error text, which is empty on success. Each test then checks that the source bytes are unchanged
 * and reads the target back with ZipArchive or libzip.
 */
#include "PackageRewriter.h"
#include "FormatError.h"
#include "ZipWriter.h"
#include "office/ZipArchive.h"

#include <QFile>
#include <QTemporaryDir>

#include <ctime>
#include <gtest/gtest.h>
#include <zip.h>

namespace {

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class PackageRewriterTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  // Writes the package and an empty target; returns the error of the rewrite.
  FindingText rewrite(const QByteArray& package, const PartFilter& filter) {
    // Kept so tests can compare the source file after the rewrite with the bytes it started from.
    original_ = package;
    EXPECT_TRUE(writeAll(source(), package));
    EXPECT_TRUE(writeAll(target(), QByteArray()));
    return rewritePackage(source(), target(), filter);
  }
  QString source() const { return dir_.filePath(QStringLiteral("in.odt")); }
  QString target() const { return dir_.filePath(QStringLiteral("out.odt")); }

  QTemporaryDir dir_;
  QByteArray original_;
};

// Drops meta.xml, replaces content.xml and returns the default decision for every other part,
// which the test expects to keep that part unchanged.
PartDecision replaceContent(const QString& name, const QByteArray&) {
  if (name == u"meta.xml")
    return {PartDecision::Kind::Drop, {}};
  if (name == u"content.xml")
    return {PartDecision::Kind::Replace, QByteArrayLiteral("<new/>")};
  return {};
}

TEST_F(PackageRewriterTest, KeepsOrderDropsAndReplacesWithMimetypeFirstAndStored) {
  const QByteArray package =
      ZipWriter()
          .add(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text",
               ZipWriter::Stored)
          .add(QStringLiteral("content.xml"), "<old/>")
          .add(QStringLiteral("meta.xml"), "<meta>Someone</meta>")
          .add(QStringLiteral("Pictures/"), QByteArray(), ZipWriter::Stored)
          .add(QStringLiteral("styles.xml"), QByteArray(3000, 'x'), ZipWriter::Stored)
          .build();
  const FindingText error = rewrite(package, replaceContent);
  ASSERT_TRUE(error.en.isEmpty()) << error.en.toStdString();
  EXPECT_EQ(readAll(source()), original_);

  const ZipArchive copy(target());
  // The entries of the copy follow the source order with meta.xml removed.
  EXPECT_EQ(copy.names(), (QStringList{QStringLiteral("mimetype"), QStringLiteral("content.xml"),
                                       QStringLiteral("Pictures/"), QStringLiteral("styles.xml")}));
  EXPECT_EQ(copy.read(QStringLiteral("content.xml")), QByteArrayLiteral("<new/>"));
  EXPECT_EQ(copy.read(QStringLiteral("styles.xml")), QByteArray(3000, 'x'));

  int error_ = 0;
  zip_t* zip = zip_open(QFile::encodeName(target()).constData(), ZIP_RDONLY, &error_);
  ASSERT_NE(zip, nullptr);
  std::tm neutral{};
  neutral.tm_year = 80;
  neutral.tm_mday = 1;
  neutral.tm_isdst = -1;
  // tm_year 80 with day 1 of month 0 is 1 January 1980 local time, the earliest date a zip entry's
  // DOS timestamp can hold. Every entry of the copy must carry it instead of a real time, and
  // tm_isdst -1 lets mktime decide daylight saving.
  const std::time_t neutralTime = std::mktime(&neutral);
  for (zip_uint64_t i = 0; i < 4; ++i) {
    zip_stat_t stat;
    ASSERT_EQ(zip_stat_index(zip, i, 0, &stat), 0);
    SCOPED_TRACE(stat.name);
    EXPECT_EQ(stat.mtime, neutralTime);
    // Only the first entry, mimetype, and directory entries stay stored. styles.xml was stored in
    // the source but must come back deflated.
    const bool stored = i == 0 || QByteArray(stat.name).endsWith('/');
    EXPECT_EQ(stat.comp_method, stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE);
  }
  zip_discard(zip);
  // The stored mimetype must begin the file, as ODF readers sniff it there.
  EXPECT_EQ(readAll(target()).mid(30, 8), QByteArrayLiteral("mimetype"));
}

TEST_F(PackageRewriterTest, RefusesWhatTheReadersRefuse) {
  struct Case {
    const char* name;
    QByteArray package;
  };
  // The "same name twice" names differ only in letter case, so such names must count as
  // duplicates.
  const Case cases[] = {
      {"not a zip", QByteArrayLiteral("PK not really")},
      {"same name twice", ZipWriter()
                              .add(QStringLiteral("word/document.xml"), "<a/>")
                              .add(QStringLiteral("WORD/document.xml"), "<b/>")
                              .build()},
      {"lying checksum", ZipWriter().add(QStringLiteral("a.xml"), "<a/>").declareCrc(1).build()},
      {"unknown method",
       ZipWriter().add(QStringLiteral("a.xml"), "<a/>", ZipWriter::Bzip2).build()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FindingText error =
        rewrite(c.package, [](const QString&, const QByteArray&) { return PartDecision{}; });
    EXPECT_FALSE(error.en.isEmpty());
    EXPECT_FALSE(error.ja.isEmpty());
    // A refused package must leave the source as it was.
    EXPECT_EQ(readAll(source()), original_);
  }
}

TEST_F(PackageRewriterTest, InMemoryPackageComesBackReadable) {
  const ZipArchive zip(ZipWriter().add(QStringLiteral("a.xml"), "<a/>").build());
  // Works on a ZipArchive in memory and returns the package bytes instead of writing a file.
  const QByteArray copy = rewrittenPackage(zip, [](const QString&, const QByteArray&) {
    return PartDecision{PartDecision::Kind::Replace, QByteArrayLiteral("<b/>")};
  });
  EXPECT_EQ(ZipArchive(copy).read(QStringLiteral("a.xml")), QByteArrayLiteral("<b/>"));
}

} // namespace
