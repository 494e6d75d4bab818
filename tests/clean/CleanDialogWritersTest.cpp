// The clean-copy dialog with the program's own maker and writers: what the
// window tells must be what lies on disk.
#include "CleanPolicy.h"
#include "CleanTestSupport.h"
#include "DialogRun.h"
#include "RecordingDropRecorder.h"
#include "TempDir.h"
#include "findings/InspectFile.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// What the window shows of one file: its block of lines, from its name to
// the blank line before the next.
QStringList blockOf(const QString& results, const QString& name) {
  // Splits the results into lines and finds the first line exactly equal to name. The block ends
  // at the next empty line after it, or runs to the end when there is none. With lines "a.docx", "
  // x", "", "b.jpg" and name "a.docx", first is 0 and end is 2, so two lines come back. A name
  // that is not shown gives an empty list.
  const QStringList lines = results.split(u'\n');
  const qsizetype first = lines.indexOf(name);
  if (first < 0)
    return {};
  const qsizetype end = lines.indexOf(QString(), first);
  return lines.mid(first, end < 0 ? -1 : end - first);
}

// One file dropped on the dialog. A null copy means the dialog must report that it made no copy,
// as for the deck.ppt row.
struct WrittenCase {
  const char* fixture; // below tests/data
  const char* name;
  const char* copy;
  QByteArray goneBytes; // a value the copy's raw bytes must not hold; empty where compressed
};

// Copies each fixture into a temporary folder and cleans them all in one dialog run. It then
// checks each file's block of lines, the copy's own inspection and the raw bytes, the originals,
// the folder listing and the journal.
TEST(CleanDialogWriters, EachCopyShownIsOnDiskProvenAndTheOriginalsUntouched) {
  const WrittenCase cases[] = {
      {"inspect/carrying.docx", "carrying.docx", "carrying_clean.docx", {}},
      {"picture/camera.jpg", "camera.jpg", "camera_clean.jpg", "SN-0042-7781"},
      {"pdf/revised.pdf", "revised.pdf", "revised_clean.pdf", {}},
      {"legacy/deck.ppt", "deck.ppt", nullptr, {}},
  };
  TempDir dir;
  QStringList paths;
  QStringList expectedEntries;
  // Snapshots are taken before the dialog runs, so check() at the end compares against the state
  // before cleaning.
  std::vector<Untouched> originals;
  for (const WrittenCase& c : cases) {
    const QString path = dir.file(QString::fromLatin1(c.name));
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(TESSALY_TEST_DATA "/") + QLatin1String(c.fixture), path));
    paths << path;
    originals.emplace_back(path);
    // The planted value must be in the original, or its absence from the copy would prove nothing.
    ASSERT_TRUE(fileBytes(path).contains(c.goneBytes)) << c.name;
    expectedEntries << QString::fromLatin1(c.name);
    if (c.copy)
      expectedEntries << QString::fromLatin1(c.copy);
  }
  // Sorted, because the folder listing it is compared with at the end must match element by
  // element.
  expectedEntries.sort();

  RecordingDropRecorder journal(dir.path());
  // Waits up to 120 seconds; nullopt means the dialog was still running then.
  const std::optional<QString> shown = cleanThroughDialog(paths, journal, 120'000);
  ASSERT_TRUE(shown) << "the dialog did not end";
  const QString results = *shown;
  SCOPED_TRACE(results.toStdString());
  QStringList journalled;
  for (const WrittenCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QStringList block = blockOf(results, QString::fromLatin1(c.name));
    ASSERT_GE(block.size(), 2);
    // Where no copy is expected, only the second line's prefix is checked and the remaining checks
    // are skipped.
    if (!c.copy) {
      EXPECT_TRUE(block.at(1).startsWith(u"  コピーは作成されませんでした: "_s))
          << block.at(1).toStdString();
      continue;
    }
    EXPECT_EQ(block.at(1), u"  コピー: "_s + QLatin1String(c.copy));
    EXPECT_TRUE(block.at(2).startsWith(u"  削除したもの: "_s)) << block.at(2).toStdString();
    EXPECT_EQ(block.last(), u"  他には何も残っていません。"_s);

    const QString copy = dir.file(QString::fromLatin1(c.copy));
    // Inspects the copy afresh. No remaining finding may be one that mustGo says has to be
    // removed; its last argument is true only for PDF copies.
    const Inspection again = inspectFile(copy);
    for (const Finding& finding : again.findings) {
      EXPECT_FALSE(mustGo(finding.category, {}, copy.endsWith(u".pdf"_s)))
          << findingList({finding});
    }
    if (!c.goneBytes.isEmpty()) {
      EXPECT_FALSE(fileBytes(copy).contains(c.goneBytes));
    }
    // Expected journal lines are built in case order and compared at the end with every recorded
    // event that starts with "copy ".
    journalled << u"copy "_s + QLatin1String(c.name) + u" → "_s + QLatin1String(c.copy);
  }
  for (const Untouched& original : originals)
    original.check();
  // A temporary or hidden copy left in the folder would show up as an extra entry here.
  EXPECT_EQ(dir.entries(), expectedEntries) << "no hidden copy is left behind";
  QStringList copies = journal.events.filter(u"copy "_s);
  EXPECT_EQ(copies, journalled);
}

} // namespace
