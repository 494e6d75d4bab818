#include "FormatError.h"
#include "ZipWriter.h"
#include "office/ContentTypes.h"
#include "office/CorePropertiesXml.h"
#include "office/OfficeProperties.h"
#include "office/PartName.h"
#include "office/ZipArchive.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

// Bytes the heap holds for the program now.
size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd; // large blocks are mapped apart

#endif
}

using namespace Qt::StringLiterals;

TEST(OfficePartsTest, ReadsW3cDatesAsTheApplicationsWriteThem) {
  struct Case {
    const char16_t* text;
    const char* utc; // nullptr: no date
  };
  const Case cases[] = {
      {u"2024-03-05T09:05:07Z", "2024-03-05T09:05:07.000Z"},
      {u"2024-03-05T09:05:07+09:00", "2024-03-05T00:05:07.000Z"},
      {u"2024-03-05T09:05:07.25Z", "2024-03-05T09:05:07.250Z"},
      {u"2024-03-05T09:05:07", "2024-03-05T09:05:07.000Z"},
      {u"2024-03-05", "2024-03-05T00:00:00.000Z"},
      {u"2024-03", "2024-03-01T00:00:00.000Z"},
      {u"2024", "2024-01-01T00:00:00.000Z"},
      {u"\n  2024-03-05T09:05:07Z  ", "2024-03-05T09:05:07.000Z"},
      {u"", nullptr},
      {u"yesterday", nullptr},
      {u"2024-13-05T09:05:07Z", nullptr},
  };
  for (const Case& c : cases) {
    const QDateTime parsed = parseW3cDateTime(c.text);
    SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
    if (!c.utc) {
      EXPECT_FALSE(parsed.isValid());
      continue;
    }
    ASSERT_TRUE(parsed.isValid());
    EXPECT_EQ(parsed.toUTC().toString(Qt::ISODateWithMs), QString::fromLatin1(c.utc));
  }
}

TEST(OfficePartsTest, ResolvesPartReferencesFromThePackageRoot) {
  struct Case {
    const char16_t* reference;
    const char16_t* entry;
  };
  const Case cases[] = {
      {u"docProps/core.xml", u"docProps/core.xml"},
      {u"/docProps/core.xml", u"docProps/core.xml"},
      {u"./meta/../docProps//core.xml", u"docProps/core.xml"},
      {u"meta/props%20core.xml", u"meta/props core.xml"},
      {u"%E6%96%87%E6%9B%B8.xml", u"文書.xml"},
      {u"docProps/core.xml#part", u"docProps/core.xml"},
      {u"../core.xml", u""},
      {u"http://example.com/core.xml", u""},
      {u"file:///etc/passwd", u""},
      {u"", u""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(packagePartName(c.reference), QString::fromUtf16(c.entry))
        << QString::fromUtf16(c.reference).toStdString();
}

TEST(OfficePartsTest, AnEntryIsReadWholeUpToTheCapAndNotBeyond) {
  const QByteArray atCap(ZipArchive::kMaxEntrySize, 'a');
  const ZipArchive zip(ZipWriter()
                           .add(u"Folder/At-Cap.xml"_s, atCap)
                           .add(u"over.xml"_s, atCap + 'a')
                           .add(u"stored.xml"_s, "plain", ZipWriter::Stored)
                           .build());

  EXPECT_EQ(zip.read(u"folder/at-cap.XML"_s), atCap);
  EXPECT_EQ(zip.read(u"stored.xml"_s), QByteArray("plain"));
  EXPECT_FALSE(zip.read(u"missing.xml"_s));
  EXPECT_THROW(zip.read(u"over.xml"_s), FormatError);
}

// A reader that leaves a part early (damaged, or with its answer found) must
// not leave anything behind in the parser the parts share.
TEST(OfficePartsTest, PartsLeftHalfReadLeaveNothingBehind) {
  const QByteArray ns = R"(xmlns="http://schemas.openxmlformats.org/package/2006/content-types" )"
                        R"(xmlns:dc="http://purl.org/dc/elements/1.1/")";
  const QByteArray truncated = "<cp:coreProperties " + ns + "><dc:title>T</dc:title><dc:sub";
  const QByteArray types = "<Types " + ns +
                           R"(><Override PartName="/docProps/core.xml" ContentType="c"/>)"
                           R"(<Default Extension="xml" ContentType="x"/></Types>)";
  const auto readBoth = [&] {
    OfficeProperties properties;
    bool refused = false;
    try {
      readCoreProperties(truncated, properties);
    } catch (const FormatError&) {
      refused = true;
    }
    return refused && packageContentType(types, u"docProps/core.xml"_s) == u"c"_s;
  };
  ASSERT_TRUE(readBoth());
  for (int i = 0; i < 100; ++i)
    readBoth();
  const size_t before = heapInUse();
  for (int i = 0; i < 20000; ++i)
    readBoth();
  // Each read used to keep a few hundred bytes: megabytes by now.
  EXPECT_LT(heapInUse(), before + 256 * 1024);
}

TEST(OfficePartsTest, ArchivesThatAreNoneAreRefused) {
  EXPECT_THROW(ZipArchive(QByteArray("not a zip")), FormatError);
  EXPECT_THROW(ZipArchive(u"/nonexistent/a.docx"_s), FormatError);
}

} // namespace
