/*
 * Checks ReadPropertySets against compound files built in memory with CompoundFileWriter, holding
 * property-set streams from PropertySetWriter or a stored office sample. readSets runs the step
 * with code page 1252 and records several things: the returned found flag, the final values, the
 * lines sent to the sink, and how often and with what values the block callback fired. The fixture
 * pins the C library time zone to JST-9, so local dates in the report have fixed expected strings,
 * and restores the system zone afterward. The tests cover summary values, code pages, sector
 * layouts, further media sets, failures part-way and files that hold no sets.
 */
#include "ReadPropertySets.h"
#include "CompoundFileWriter.h"
#include "PropertySetWriter.h"
#include "ReportTestSupport.h"
#include "TempDir.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTimeZone>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

// The \005 character is part of each property-set stream name.
const QString SummaryStream = QStringLiteral("\005SummaryInformation");
const QString DocSummaryStream = QStringLiteral("\005DocumentSummaryInformation");
// Names formed from the FMTIDs by the published mapping, worked out by hand.
const QString VideoStream = QStringLiteral("\005REBIESNRMKUDRFCOIAAMTYKDDA");
const QString AudioStream = QStringLiteral("\005QEBIESNRMKUDRFCOIAAMTYKDDA");
const QString ShellStream = QStringLiteral("\005GV0GGUUHVUUDR000AAQ5UMDDQG");

// setenv followed by tzset makes the C library's local time follow tz; "JST-9" is nine hours ahead
// of UTC.
void setTimeZone(const char* tz) {
  setenv("TZ", tz, 1);
  tzset();
}

uint64_t fileTimeOf(const QDateTime& utc) {
  // A file time counts 100-nanosecond ticks since 1601-01-01 UTC, so the seconds from that instant
  // are multiplied by 10,000,000; one second past it gives 10,000,000. utc must not be earlier
  // than 1601.
  const qint64 from1601 = QDateTime(QDate(1601, 1, 1), QTime(0, 0), QTimeZone::utc()).secsTo(utc);
  return static_cast<uint64_t>(from1601) * 10'000'000;
}

// One run of the step on a file, with what it reported.
struct StepResult {
  bool found = false;
  ReportValues values;
  QStringList lines;
  int blocks = 0;
  ReportValues atBlock;
};

StepResult readSets(const QString& path) {
  StepResult run;
  LineSink sink;
  // The callback counts blocks and snapshots values at that moment, so tests see what was filled
  // before the block rather than at the end of the step.
  run.found = ReadPropertySets(path, 1252, run.values, sink, [&] {
    ++run.blocks;
    run.atBlock = run.values;
  });
  run.lines = sink.lines;
  return run;
}

class ReadPropertySetsTest : public ::testing::Test {
protected:
  // A fixed zone makes the expected local date strings independent of the machine.
  void SetUp() override { setTimeZone("JST-9"); }
  void TearDown() override {
    // Unsetting TZ and calling tzset returns the C library to the system zone for later tests.
    unsetenv("TZ");
    tzset();
  }

  QString writeCompound(const QString& name, const CompoundFileWriter& writer) {
    return dir.write(name, writer.build());
  }

  TempDir dir;
};

TEST_F(ReadPropertySetsTest, SummarySetsFillTheValuesBeforeTheBlock) {
  const QDateTime created(QDate(2024, 3, 5), QTime(0, 5, 0), QTimeZone::utc());
  const QDateTime saved(QDate(2023, 12, 31), QTime(20, 59, 59), QTimeZone::utc());
  PropertySetWriter summary;
  // Under code page 1252 the byte \xe9 in the title decodes to é, giving "Café plan".
  summary.section(Fmtid::Summary, 1252)
      .text8(2, "Caf\xe9 plan")
      .text8(3, "Subject")
      .text8(4, "Author A")
      .text8(5, "kw1; kw2")
      .text8(6, "Comment")
      .text8(8, "Saver B")
      .text8(9, "7")
      .fileTime(12, fileTimeOf(created))
      .fileTime(13, fileTimeOf(saved))
      .wide(18, QStringLiteral("Writer 9"));
  PropertySetWriter docSummary;
  docSummary.section(Fmtid::DocSummary, 1252)
      .text8(2, "Category")
      .text8(14, "Manager M")
      .wide(15, QStringLiteral("会社 K.K."))
      .section(Fmtid::UserDefined, 1252)
      .text8(2, "not a report value");
  const QString path = writeCompound(QStringLiteral("a.ppt"),
                                     CompoundFileWriter()
                                         .addStream(QStringLiteral("PowerPoint Document"), "x")
                                         .addStream(SummaryStream, summary.stream())
                                         .addStream(DocSummaryStream, docSummary.stream()));

  const StepResult run = readSets(path);

  EXPECT_TRUE(run.found);
  // Summary sets produce exactly one block and no sink lines.
  EXPECT_EQ(run.blocks, 1);
  EXPECT_TRUE(run.lines.isEmpty());
  const ReportValues& v = run.atBlock;
  EXPECT_EQ(v.TitleStr, QStringLiteral("Café plan"));
  EXPECT_EQ(v.hyoudaiStr, QStringLiteral("Subject"));
  EXPECT_EQ(v.tagStr, QStringLiteral("kw1; kw2"));
  EXPECT_EQ(v.bunruikoumokuStr, QStringLiteral("Category"));
  EXPECT_EQ(v.commentStr, QStringLiteral("Comment"));
  EXPECT_EQ(v.sakuseisyaStr, QStringLiteral("Author A"));
  EXPECT_EQ(v.zenkaihozonsyaStr, QStringLiteral("Saver B"));
  EXPECT_EQ(v.kaiteibangouStr, QStringLiteral("7"));
  // Nothing written here fills the version value, so it stays empty.
  EXPECT_EQ(v.versionbangouStr, QString());
  EXPECT_EQ(v.programumeiStr, QStringLiteral("Writer 9"));
  EXPECT_EQ(v.kaisyaStr, QStringLiteral("会社 K.K."));
  EXPECT_EQ(v.managerStr, QStringLiteral("Manager M"));
  // Dates are local and unpadded. 00:05:00 UTC on 2024-03-05 plus nine hours gives 2024/3/5 9:5:0,
  // and 20:59:59 UTC on 2023-12-31 crosses into 2024/1/1 5:59:59.
  EXPECT_EQ(v.contentssakuseidateStr, QStringLiteral("2024/3/5 9:5:0"));
  EXPECT_EQ(v.zenkaihozondateStr, QStringLiteral("2024/1/1 5:59:59"));
}

// A document written by an office suite (tests/data/make-office-sample.sh);
// it declares code page 65001 for its 8-bit strings.
TEST_F(ReadPropertySetsTest, ReadsTheSummaryOfAnOfficeWrittenDocument) {
  const QString path = QStringLiteral(TESSALY_TEST_DATA "/ole/office-summary.doc");
  // The assertion stops the test with the path printed when the data file is absent.
  ASSERT_TRUE(QFileInfo::exists(path)) << qPrintable(path);

  const StepResult run = readSets(path);

  EXPECT_TRUE(run.found);
  EXPECT_EQ(run.blocks, 1);
  EXPECT_TRUE(run.lines.isEmpty());
  const ReportValues& v = run.atBlock;
  EXPECT_EQ(v.TitleStr, QStringLiteral("「秘」企画書"));
  EXPECT_EQ(v.hyoudaiStr, QStringLiteral("Subject S"));
  EXPECT_EQ(v.tagStr, QStringLiteral("kw1"));
  EXPECT_EQ(v.commentStr, QStringLiteral("Comment C"));
  EXPECT_EQ(v.sakuseisyaStr, QStringLiteral("Author A"));
  EXPECT_EQ(v.zenkaihozonsyaStr, QStringLiteral("Saver B"));
  EXPECT_EQ(v.kaiteibangouStr, QStringLiteral("7"));
  EXPECT_EQ(v.contentssakuseidateStr, QStringLiteral("2024/3/5 9:5:0"));
  EXPECT_EQ(v.zenkaihozondateStr, QStringLiteral("2024/3/6 19:20:30"));
}

TEST_F(ReadPropertySetsTest, OnlyTheDocumentSummaryFillsItsThreeValues) {
  PropertySetWriter docSummary;
  // The default code page argument applies to this section.
  docSummary.section(Fmtid::DocSummary).text8(2, "Cat").text8(14, "Mgr").text8(15, "Co");
  const QString path =
      writeCompound(QStringLiteral("d.bin"),
                    CompoundFileWriter().addStream(DocSummaryStream, docSummary.stream()));

  const StepResult run = readSets(path);

  EXPECT_TRUE(run.found);
  EXPECT_EQ(run.blocks, 1);
  ReportValues expected;
  expected.bunruikoumokuStr = QStringLiteral("Cat");
  expected.managerStr = QStringLiteral("Mgr");
  expected.kaisyaStr = QStringLiteral("Co");
  EXPECT_EQ(run.atBlock.bunruikoumokuStr, expected.bunruikoumokuStr);
  EXPECT_EQ(run.atBlock.managerStr, expected.managerStr);
  EXPECT_EQ(run.atBlock.kaisyaStr, expected.kaisyaStr);
  // Values that only the summary set fills must stay empty.
  for (const QString* other :
       {&run.atBlock.TitleStr, &run.atBlock.sakuseisyaStr, &run.atBlock.programumeiStr,
        &run.atBlock.contentssakuseidateStr, &run.atBlock.zenkaihozondateStr})
    EXPECT_TRUE(other->isEmpty());
}

// An absent time is the zero file time, shifted by the offset in force now;
// west of UTC that lands before 1601 and the conversion gives nothing.
TEST_F(ReadPropertySetsTest, AbsentCreationTimeIsTheZeroFileTimeInLocalTime) {
  PropertySetWriter summary;
  summary.section(Fmtid::Summary).text8(2, "T");
  const QString path = writeCompound(
      QStringLiteral("z.doc"), CompoundFileWriter().addStream(SummaryStream, summary.stream()));
  const struct {
    const char* tz;
    QString expected;
  } rows[] = {
      {"JST-9", QStringLiteral("1601/1/1 9:0:0")},
      {"UTC0", QStringLiteral("1601/1/1 0:0:0")},
      {"EST5", QString()},
  };
  for (const auto& row : rows) {
    // The zone changes for each row; TearDown restores the system zone afterward.
    setTimeZone(row.tz);
    const StepResult run = readSets(path);
    EXPECT_EQ(run.atBlock.contentssakuseidateStr, row.expected) << row.tz;
    EXPECT_EQ(run.atBlock.zenkaihozondateStr, row.expected) << row.tz;
  }
}

// 8-bit strings are decoded with the code page the set declares, whatever
// the machine's own encoding.
TEST_F(ReadPropertySetsTest, EightBitTitleFollowsTheDeclaredCodePage) {
  const struct {
    int codePage;
    QByteArray bytes;
    QString expected;
  } rows[] = {
      {932, QByteArray::fromHex("8175 94e9 8176 8ae9 89e6 8f91"), QStringLiteral("「秘」企画書")},
      {1252, QByteArray::fromHex("436166e9"), QStringLiteral("Café")},
      {65001, QByteArray::fromHex("c39c6ec3af63c3b664c3a9"), QStringLiteral("Ünïcödé")},
      {1200, QByteArray::fromHex("3e798551"), QStringLiteral("社内")},
      {-1, QByteArray("plain"), QStringLiteral("plain")},
  };
  for (const auto& row : rows) {
    PropertySetWriter summary;
    summary.section(Fmtid::Summary, row.codePage).text8(2, row.bytes);
    // Each row gets its own file named after its code page, so the row without one writes
    // cp-1.doc.
    const QString path =
        writeCompound(QStringLiteral("cp%1.doc").arg(row.codePage),
                      CompoundFileWriter().addStream(SummaryStream, summary.stream()));
    EXPECT_EQ(readSets(path).atBlock.TitleStr, row.expected) << row.codePage;
  }
}

// Streams of 4096 bytes and more live in regular sectors, smaller ones in the
// mini stream; version 4 files have 4096-byte sectors.
TEST_F(ReadPropertySetsTest, ReadsStreamsFromMiniAndRegularSectorsOfBothVersions) {
  // The 6000-byte comment alone takes the summary stream past 4096 bytes into regular sectors. The
  // document summary and the one-byte stream stay small enough for the mini stream.
  const QByteArray comment(6000, 'c');
  PropertySetWriter summary;
  summary.section(Fmtid::Summary).text8(2, "Big").text8(6, comment);
  PropertySetWriter docSummary;
  docSummary.section(Fmtid::DocSummary).text8(15, "Small Co");
  // The same streams are written to a version 3 and a version 4 file, whose sector sizes differ.
  for (int version : {3, 4}) {
    const QString path = writeCompound(QStringLiteral("v%1.doc").arg(version),
                                       CompoundFileWriter(version)
                                           .addStream(QStringLiteral("small"), "s")
                                           .addStream(SummaryStream, summary.stream())
                                           .addStream(DocSummaryStream, docSummary.stream()));

    const StepResult run = readSets(path);
    EXPECT_EQ(run.atBlock.TitleStr, QStringLiteral("Big")) << version;
    EXPECT_EQ(run.atBlock.commentStr, QString::fromLatin1(comment)) << version;
    EXPECT_EQ(run.atBlock.kaisyaStr, QStringLiteral("Small Co")) << version;
  }
}

TEST_F(ReadPropertySetsTest, FurtherSetsAppendTheirSectionsInTableOrder) {
  PropertySetWriter video;
  // This section declares code page 1200 and holds a wide stream name, with integer values of 32-,
  // 64- and 16-bit types.
  video.section(Fmtid::Video, 1200)
      .wide(2, QStringLiteral("main"))
      .integer(3, PropertySetWriter::Ui4, 1920)
      .integer(4, PropertySetWriter::I4, 1080)
      .integer(7, PropertySetWriter::I8, 5000)
      .integer(6, PropertySetWriter::Ui2, 30)
      .integer(11, PropertySetWriter::Ui2, 2);
  PropertySetWriter audio;
  audio.section(Fmtid::Audio).text8(2, "PCM").integer(5, PropertySetWriter::Ui4, 44100);
  PropertySetWriter shell;
  // The shell set shows only its heading line; its property 2 is not listed.
  shell.section(Fmtid::Shell).text8(2, "ignored");
  // The streams are added audio, video, shell, yet the lines come out shell, video, audio: the
  // order of the reader's table, not of the file.
  const QString path =
      writeCompound(QStringLiteral("media.bin"), CompoundFileWriter()
                                                     .addStream(AudioStream, audio.stream())
                                                     .addStream(VideoStream, video.stream())
                                                     .addStream(ShellStream, shell.stream()));

  const StepResult run = readSets(path);

  EXPECT_TRUE(run.found);
  // Further sets go only to the sink. With no summary value there is no block, yet found is true
  // because lines were written.
  EXPECT_EQ(run.blocks, 0);
  // Properties that were not written print 0 or an empty value, as Frame count and the audio
  // stream name show.
  const QStringList expected{
      QStringLiteral("Shell summary"),        QStringLiteral("Video summary"),
      QStringLiteral("  Stream name: main"),  QStringLiteral("  Width: 1920"),
      QStringLiteral("  Height: 1080"),       QStringLiteral("  Time length(ms): 5000"),
      QStringLiteral("  Frame count: 0"),     QStringLiteral("  Frame rate: 30"),
      QStringLiteral("  Data rate: 0"),       QStringLiteral("  Sample size: 0"),
      QStringLiteral("  Compression: "),      QStringLiteral("  Stream number: 2"),
      QStringLiteral("Audio summary"),        QStringLiteral("  Format: PCM"),
      QStringLiteral("  Time length: 0"),     QStringLiteral("  Average data rate: 0"),
      QStringLiteral("  Sample rate: 44100"), QStringLiteral("  Sample size: 0"),
      QStringLiteral("  Channel count: 0"),   QStringLiteral("  Stream number: 0"),
      QStringLiteral("  Stream name: "),      QStringLiteral("  Compression: "),
  };
  EXPECT_EQ(run.lines, expected);
}

// A value of an unexpected type (or a malformed set) ends the step; what was
// read before it still reaches the report: the property block when a summary
// value was found, otherwise nothing, so the report says no detail was found.
TEST_F(ReadPropertySetsTest, FailureEndsTheStepAfterWritingWhatWasFound) {
  PropertySetWriter video;
  video.section(Fmtid::Video).text8(2, "v").text8(3, "wide");
  PropertySetWriter audio;
  audio.section(Fmtid::Audio).text8(2, "PCM");
  PropertySetWriter badSubject;
  badSubject.section(Fmtid::Summary)
      .text8(2, "Title")
      .integer(3, PropertySetWriter::I4, 5)
      .text8(4, "A");
  PropertySetWriter goodSummary;
  goodSummary.section(Fmtid::Summary).text8(2, "T").text8(4, "Author");
  PropertySetWriter badTitle;
  // An I4 where the title's 8-bit string belongs fails on the very first summary value.
  badTitle.section(Fmtid::Summary).integer(2, PropertySetWriter::I4, 5).text8(4, "A");
  QByteArray wrongByteOrder = goodSummary.stream();
  // Overwriting the first byte breaks the byte-order field at the start of the stream, so this set
  // is malformed.
  wrongByteOrder[0] = '\x01';

  // badSubject stops at property 3, so the block holds the title but not the author written after
  // it. The malformed document summary still lets the good summary reach the block. A bad title
  // leaves nothing found and no block. In the last row, the 8-bit width in the video set ends the
  // step after its heading and stream name, before audio is read.
  const struct {
    const char* what;
    CompoundFileWriter file;
    bool found;
    QString title;  // at the block
    QString author; // at the block
    QStringList lines;
  } rows[] = {
      {"summary value after the title",
       CompoundFileWriter()
           .addStream(SummaryStream, badSubject.stream())
           .addStream(VideoStream, video.stream()),
       true,
       QStringLiteral("Title"),
       QString(),
       {}},
      {"malformed document summary after the summary",
       CompoundFileWriter()
           .addStream(SummaryStream, goodSummary.stream())
           .addStream(DocSummaryStream, wrongByteOrder),
       true,
       QStringLiteral("T"),
       QStringLiteral("Author"),
       {}},
      {"first summary value",
       CompoundFileWriter()
           .addStream(SummaryStream, badTitle.stream())
           .addStream(VideoStream, video.stream()),
       false,
       QString(),
       QString(),
       {}},
      {"value of a further set",
       CompoundFileWriter()
           .addStream(VideoStream, video.stream())
           .addStream(AudioStream, audio.stream()),
       true,
       QString(),
       QString(),
       {QStringLiteral("Video summary"), QStringLiteral("  Stream name: v")}},
  };
  for (const auto& row : rows) {
    const StepResult run = readSets(writeCompound(QStringLiteral("bad.doc"), row.file));
    EXPECT_EQ(run.found, row.found) << row.what;
    // A row expects a block exactly when it expects a title at the block.
    EXPECT_EQ(run.blocks, row.title.isEmpty() ? 0 : 1) << row.what;
    EXPECT_EQ(run.atBlock.TitleStr, row.title) << row.what;
    EXPECT_EQ(run.atBlock.sakuseisyaStr, row.author) << row.what;
    EXPECT_EQ(run.lines, row.lines) << row.what;
  }
}

// Found means the report shows something of the sets.
TEST_F(ReadPropertySetsTest, BlockThatCannotBeWrittenLeavesNothingFound) {
  PropertySetWriter summary;
  summary.section(Fmtid::Summary).text8(2, "T");
  const QString path = writeCompound(
      QStringLiteral("s.doc"), CompoundFileWriter().addStream(SummaryStream, summary.stream()));
  ReportValues values;
  LineSink sink;
  EXPECT_FALSE(
      ReadPropertySets(path, 1252, values, sink, [] { throw std::runtime_error("sink failed"); }));
}

TEST_F(ReadPropertySetsTest, FilesWithoutPropertySetStreamsFindNothing) {
  PropertySetWriter summary;
  summary.section(Fmtid::Summary).text8(2, "T");
  CompoundFileWriter directoryLoop;
  directoryLoop.addStream(SummaryStream, summary.stream());
  QByteArray looped = directoryLoop.build();
  // The directory sector's FAT entry points back at itself.
  qToLittleEndian<quint32>(CompoundFileWriter::DirectorySector,
                           looped.data() + CompoundFileWriter::FatOffset +
                               4 * CompoundFileWriter::DirectorySector);
  QByteArray truncated = CompoundFileWriter().addStream(SummaryStream, summary.stream()).build();
  // Only the first 1024 bytes of an otherwise valid file are kept.
  truncated.truncate(1024);

  const struct {
    const char* what;
    QString path;
  } rows[] = {
      {"plain text", dir.write(QStringLiteral("a.txt"), "just text\n")},
      {"empty file", dir.write(QStringLiteral("empty.doc"), QByteArray())},
      {"missing file", dir.file(QStringLiteral("missing.doc"))},
      {"folder", dir.mkdir(QStringLiteral("folder.doc"))},
      {"compound file without sets",
       writeCompound(QStringLiteral("c.doc"),
                     CompoundFileWriter().addStream(QStringLiteral("WordDocument"), "w"))},
      {"set kept as a storage",
       writeCompound(QStringLiteral("s.doc"), CompoundFileWriter().addStorage(SummaryStream))},
      {"directory chain loop", dir.write(QStringLiteral("loop.doc"), looped)},
      {"truncated file", dir.write(QStringLiteral("cut.doc"), truncated)},
  };
  // Every case, from a missing path to the looping chain, must give not found, no block and no
  // lines.
  for (const auto& row : rows) {
    const StepResult run = readSets(row.path);
    EXPECT_FALSE(run.found) << row.what;
    EXPECT_EQ(run.blocks, 0) << row.what;
    EXPECT_TRUE(run.lines.isEmpty()) << row.what;
  }
}

} // namespace
