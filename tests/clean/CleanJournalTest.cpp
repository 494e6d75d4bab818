// A clean copy in the journal of drops: kept as a copy step, so that an undo
// moves it to the trash; a copy that was discarded leaves nothing to undo.
#include "CleanCopy.h"
#include "DropJournal.h"
#include "ScopedEnvironment.h"
#include "TempDir.h"
#include "TestWriters.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// HOME and XDG_DATA_HOME point into a temporary folder, so the trash at data/Trash lies inside
// home and the test can read it. Journal warnings are collected so that each test can require
// there were none.
class CleanJournalTest : public testing::Test {
protected:
  TempDir home;
  TempDir work;
  ScopedEnvironment environment;
  QStringList warnings;
  std::unique_ptr<DropJournal> journal;
  QString original;

  void SetUp() override {
    environment.set("HOME", home.mkdir(QStringLiteral("home")));
    environment.set("XDG_DATA_HOME", home.mkdir(QStringLiteral("data")));
    journal = std::make_unique<DropJournal>(
        home.file(QStringLiteral("state/journal.sqlite")), DropSource::Panel,
        [this](const JournalWarning& warning) { warnings << warning.detail; });
    original = work.file(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(QFile::copy(fixture("picture/camera.jpg"), original));
  }

  // Makes one clean copy the way a drop would. dropStarted for the clean-copy zone with one item
  // and dropEnded bracket the copy. flush() then writes the step to the journal so that undo() can
  // find it. The copy's name gets the "_clean" suffix.
  CleanOutcome cleanAsADrop(CleanWriter writer) {
    DropRecorder& recorder = journal->recorder();
    recorder.dropStarted(kCleanCopyZone, 1);
    const CleanOutcome outcome =
        makeCleanCopyWith({original, {}, QStringLiteral("_clean")}, writer, recorder);
    recorder.dropEnded();
    journal->flush();
    return outcome;
  }
};

TEST_F(CleanJournalTest, UndoMovesTheCopyToTheTrashAndLeavesTheOriginal) {
  const QByteArray before = readAll(original);
  const CleanOutcome outcome = cleanAsADrop(writePlain);
  ASSERT_TRUE(outcome.proven()) << outcome.error.en.toStdString();
  const UndoReport report = journal->undo();
  EXPECT_EQ(report.status, UndoReport::Status::Done);
  ASSERT_EQ(report.steps.size(), 1);
  EXPECT_EQ(report.steps.at(0).kind, StepKind::Copy);
  EXPECT_EQ(report.steps.at(0).source, original);
  EXPECT_EQ(work.entries(), QStringList{QStringLiteral("photo.jpg")});
  EXPECT_EQ(readAll(original), before);
  // The trashed copy holds exactly the bytes of plain.jpg, which is what writePlain is expected to
  // write.
  EXPECT_EQ(home.read(QStringLiteral("data/Trash/files/photo_clean.jpg")),
            readAll(fixture("picture/plain.jpg")));
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

TEST_F(CleanJournalTest, ADiscardedCopyLeavesNothingToUndo) {
  // writeUnchanged leaves the copy unproven, so it is discarded. No step is recorded, and the work
  // folder holds only the original.
  const CleanOutcome outcome = cleanAsADrop(writeUnchanged);
  ASSERT_FALSE(outcome.proven());
  EXPECT_EQ(journal->undo().status, UndoReport::Status::NothingToUndo);
  EXPECT_EQ(work.entries(), QStringList{QStringLiteral("photo.jpg")});
}

} // namespace
