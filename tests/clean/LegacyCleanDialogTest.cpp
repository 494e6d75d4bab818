// Legacy clean copies made through the dialog: its job starts the real
// office on its own thread, and the window tells what lies on disk.
#include "CleanTestSupport.h"
#include "DialogRun.h"
#include "RecordingDropRecorder.h"
#include "TempDir.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The office may store a name as 8-bit or as UTF-16 text.
bool holds(const QByteArray& bytes, const QString& value) {
  const QByteArray utf16(reinterpret_cast<const char*>(value.utf16()), value.size() * 2);
  return bytes.contains(value.toLatin1()) || bytes.contains(utf16);
}

struct LegacyCase {
  const char* name;
  const char* copy;
  QStringList gone; // people and comments of the original
};

TEST(LegacyCleanDialog, TheOfficeMakesEachCopyAndTheWindowTellsWhatIsOnDisk) {
  // The office's user installation lives in the build tree, never in the
  // user's own cache folder.
  qputenv("XDG_CACHE_HOME", QByteArrayLiteral(TESSALY_TEST_CACHE));
  const LegacyCase cases[] = {
      {"review.doc",
       "review_clean.doc",
       {u"Hanako Sato"_s, u"Jiro Suzuki"_s, u"Orvanti Ltd"_s, u"Check with finance first"_s}},
      {"notes.xls", "notes_clean.xls", {u"Taro Yamada"_s, u"Keiko Ito"_s, u"Ask finance"_s}},
  };
  TempDir dir;
  QStringList paths;
  std::vector<Untouched> originals;
  for (const LegacyCase& c : cases) {
    const QString path = dir.file(QString::fromLatin1(c.name));
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(TESSALY_TEST_DATA "/legacy/") + QLatin1String(c.name), path));
    for (const QString& value : c.gone)
      ASSERT_TRUE(holds(fileBytes(path), value)) << c.name << ": " << value.toStdString();
    paths << path;
    originals.emplace_back(path);
  }

  RecordingDropRecorder journal(dir.path());
  // A busy machine may take minutes to start the office.
  const std::optional<QString> shown = cleanThroughDialog(paths, journal, 300'000);
  ASSERT_TRUE(shown) << "the dialog did not end";
  const QStringList lines = shown->split(u'\n');
  SCOPED_TRACE(shown->toStdString());
  QStringList journalled;
  for (const LegacyCase& c : cases) {
    SCOPED_TRACE(c.name);
    const qsizetype at = lines.indexOf(QString::fromLatin1(c.name));
    ASSERT_GE(at, 0);
    ASSERT_GT(lines.size(), at + 2);
    EXPECT_EQ(lines.at(at + 1), u"  コピー: "_s + QLatin1String(c.copy));
    EXPECT_TRUE(lines.at(at + 2).startsWith(u"  削除したもの: "_s))
        << lines.at(at + 2).toStdString();
    const qsizetype end = lines.indexOf(QString(), at);
    EXPECT_EQ(lines.at(end < 0 ? lines.size() - 1 : end - 1), u"  他には何も残っていません。"_s);

    const QByteArray copy = fileBytes(dir.file(QString::fromLatin1(c.copy)));
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_TRUE(copy.startsWith("\xD0\xCF\x11\xE0")) << "stored in the same binary format";
    for (const QString& value : c.gone)
      EXPECT_FALSE(holds(copy, value)) << value.toStdString();
    journalled << u"copy "_s + QLatin1String(c.name) + u" → "_s + QLatin1String(c.copy);
  }
  for (const Untouched& original : originals)
    original.check();
  EXPECT_EQ(dir.entries(), (QStringList{u"notes.xls"_s, u"notes_clean.xls"_s, u"review.doc"_s,
                                        u"review_clean.doc"_s}));
  EXPECT_EQ(journal.events.filter(u"copy "_s), journalled);
}

} // namespace
