/*
 * Checks DropJournal::undo on real drops by comparing SHA-256 sums of the work folder and the
 * trash before and after. Files renamed by a drop must be renamed back, and what a drop created
 * must be moved to the trash with its info entry. A step whose result cannot be shown unchanged
 * must be refused while the others still run. Undo state must be kept per step in the journal, so
 * that an undo stopped by a failing write or a killed process is finished by the next undo. An
 * undone or already tried drop must not be undone again.
 */
#include "JournalFixture.h"
#include "JournalTexts.h"
#include "SlotLock.h"
#include "SqliteDatabase.h"
#include "UndoStep.h"

#include <QFile>
#include <QSet>

#include <functional>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Sums = QMap<QString, QByteArray>;
using Settle = std::function<void(TDropSettings&)>;

class UndoTest : public JournalFixture {};

// One row of the full-undo test: settings applied, files created, dropped items given to zone,
// then names expected after the drop and in the trash after undo.
struct UndoCase {
  const char* label;
  Settle set;
  QStringList files; // made with random content; "name/" makes a folder
  int zone;
  QStringList dropped;
  QStringList made;    // what the drop leaves besides (or instead of) the files
  QStringList trashed; // what the undo moves to the trash
};

// Rows whose drops rename expect everything renamed back and an empty trash. Rows whose drops copy
// expect the copies in the trash. Either way the work folder must end as before the drop, and no
// content left by the drop may be lost.
TEST_F(UndoTest, UndoBringsEveryFileBackOrMovesWhatTheDropMadeToTheTrash) {
  const Settle none = [](TDropSettings&) {};
  const Settle copies = [](TDropSettings& s) { s.Copy_Flg = s.FCopy_Flg = true; };
  // clang-format off
  const UndoCase cases[] = {
      {"headers added by rename", none, {u"a.bin"_s, u"b.bin"_s}, 1, {u"a.bin"_s, u"b.bin"_s},
       {u"「秘」_a.bin"_s, u"「秘」_b.bin"_s}, {}},
      {"header added to a copy", copies, {u"a.bin"_s}, 2, {u"a.bin"_s},
       {u"「秘」_a.bin"_s}, {u"「秘」_a.bin"_s}},
      {"footer deleted", none, {u"plan_old.txt"_s}, 7, {u"plan_old.txt"_s}, {u"plan.txt"_s}, {}},
      {"numbered backup", copies, {u"r.txt"_s, u"r_bak.txt"_s}, 9, {u"r.txt"_s},
       {u"r_bak~01.txt"_s}, {u"r_bak~01.txt"_s}},
      {"folder and a file in it renamed", none, {u"Data/x.bin"_s}, 1,
       {u"Data/x.bin"_s, u"Data"_s}, {u"「秘」_Data/"_s, u"「秘」_Data/「秘」_x.bin"_s}, {}},
      {"folder renamed", none, {u"Data/x.bin"_s, u"Data/sub/y.bin"_s}, 9, {u"Data"_s},
       {u"Data_bak/"_s, u"Data_bak/x.bin"_s, u"Data_bak/sub/"_s, u"Data_bak/sub/y.bin"_s}, {}},
      {"folder backup", copies, {u"Data/x.bin"_s, u"Data/sub/y.bin"_s, u"Data/empty/"_s}, 9,
       {u"Data"_s},
       {u"Data_bak/"_s, u"Data_bak/x.bin"_s, u"Data_bak/sub/"_s, u"Data_bak/sub/y.bin"_s,
        u"Data_bak/empty/"_s},
       {u"Data_bak/"_s, u"Data_bak/x.bin"_s, u"Data_bak/sub/"_s, u"Data_bak/sub/y.bin"_s,
        u"Data_bak/empty/"_s}},
  };
  // clang-format on
  for (const UndoCase& c : cases) {
    SCOPED_TRACE(c.label);
    clearFolders();
    // Both copy flags are reset before each row applies its own, so one row's settings never reach
    // the next.
    settings.Copy_Flg = settings.FCopy_Flg = false;
    c.set(settings);
    createRandom(c.files);
    const Sums before = workSums();

    drop(c.zone, c.dropped);
    const Sums afterDrop = workSums();
    ASSERT_TRUE(user.messages.isEmpty()) << user.messages.join(u'\n').toStdString();
    for (const QString& made : c.made)
      EXPECT_TRUE(afterDrop.contains(made)) << made.toStdString();

    // Without an id, undo takes the latest drop that can still be undone.
    const UndoReport report = journal->undo();
    EXPECT_EQ(report.status, UndoReport::Status::Done);
    // The same names with the same SHA-256 sums, so contents are back unchanged.
    EXPECT_EQ(workSums(), before);
    const Sums inTrash = trashed();
    QStringList expectedTrash = c.trashed;
    // QMap keys come sorted, so the expected list is sorted to compare.
    expectedTrash.sort();
    EXPECT_EQ(inTrash.keys(), expectedTrash);
    // Nothing lost: the content of every file the drop left is back in the
    // folder or in the trash.
    const QList<QByteArray> kept = workSums().values() + inTrash.values();
    for (auto it = afterDrop.cbegin(); it != afterDrop.cend(); ++it)
      EXPECT_TRUE(kept.contains(it.value())) << it.key().toStdString();
    // Each trashed item has its info entry naming where it came from.
    QSet<QString> tops;
    // Only top-level items get an info entry. For example, the five "Data_bak..." names in the
    // folder backup row collapse to the one top "Data_bak".
    for (const QString& name : c.trashed)
      tops.insert(name.section(u'/', 0, 0));
    const QMap<QString, QString> infos = trashInfo();
    EXPECT_EQ(infos.size(), tops.size());
    for (const QString& top : tops)
      EXPECT_EQ(infos.value(top + u".trashinfo"_s), at(top));
  }
}

// One row of the refusal test: two items are dropped into zone, tamper then changes the first
// one's result, and outcome is what its step must report.
struct RefusalCase {
  const char* label;
  Settle set;
  QStringList files;
  int zone;
  QStringList dropped; // the first one is tampered with after the drop
  std::function<void()> tamper;
  UndoOutcome outcome; // of the tampered step
};

// Sets a file's modification time to the given second.
void touch(const QString& path, qint64 second) {
  // Opened because QFileDevice::setFileTime works only on an open file.
  QFile file(path);
  file.open(QIODevice::ReadWrite);
  file.setFileTime(QDateTime::fromSecsSinceEpoch(second), QFileDevice::FileModificationTime);
}

// In every row the first step must get the expected refusal and the second must be undone, giving
// Partly. Everything outside the undone result must be left exactly as the tampering left it. The
// drop must record one undone step.
TEST_F(UndoTest, UndoRefusesWhatItCannotProveAndStillUndoesTheRest) {
  const Settle none = [](TDropSettings&) {};
  const Settle copies = [](TDropSettings& s) { s.Copy_Flg = s.FCopy_Flg = true; };
  const QStringList twoFiles{u"a.bin"_s, u"b.bin"_s};
  const QStringList twoFolders{u"A/x.bin"_s, u"B/y.bin"_s};
  const auto write = [this](const QString& name, const QByteArray& content) {
    tmp.write(u"work/"_s + name, content);
  };
  const RefusalCase cases[] = {
      {"old name taken", none, twoFiles, 1, twoFiles, [&] { write(u"a.bin"_s, "someone else's"); },
       UndoOutcome::NameTaken},
      {"renamed file changed", none, twoFiles, 1, twoFiles,
       [&] { write(u"「秘」_a.bin"_s, "edited"); }, UndoOutcome::ResultChanged},
      {"renamed file gone", none, twoFiles, 1, twoFiles,
       [&] { QFile::remove(at(u"「秘」_a.bin"_s)); }, UndoOutcome::ResultMissing},
      {"another file under the new name", none, twoFiles, 1, twoFiles,
       [&] {
         // The result is replaced by a byte-identical copy under the same name with the same
         // modification second. Content and time match, so only the file's identity tells that it
         // is another file.
         const QString path = at(u"「秘」_a.bin"_s);
         const QFileInfo info(path);
         QFile::copy(path, path + u".tmp"_s);
         QFile::remove(path);
         QFile::rename(path + u".tmp"_s, path);
         touch(path, info.lastModified().toSecsSinceEpoch());
       },
       UndoOutcome::ResultChanged},
      {"copy touched", copies, twoFiles, 2, twoFiles,
       [&] { touch(at(u"「秘」_a.bin"_s), 1000000000); }, UndoOutcome::ResultChanged},
      {"file added to a folder backup",
       copies,
       twoFolders,
       9,
       {u"A"_s, u"B"_s},
       [&] { write(u"A_bak/mine.txt"_s, "mine"); },
       UndoOutcome::ResultChanged},
      {"file in a folder backup changed",
       copies,
       twoFolders,
       9,
       {u"A"_s, u"B"_s},
       [&] { touch(at(u"A_bak/x.bin"_s), 1000000000); },
       UndoOutcome::ResultChanged},
      {"folder backup renamed inside",
       copies,
       twoFolders,
       9,
       {u"A"_s, u"B"_s},
       [&] { QFile::rename(at(u"A_bak/x.bin"_s), at(u"A_bak/z.bin"_s)); },
       UndoOutcome::ResultChanged},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.label);
    clearFolders();
    settings.Copy_Flg = settings.FCopy_Flg = false;
    c.set(settings);
    createRandom(c.files);
    drop(c.zone, c.dropped);
    // Without this, the drop's steps might not yet be in the journal when its results are changed.
    journal->flush(); // the drop is in the journal before anyone touches its results
    c.tamper();
    const Sums tampered = workSums();

    const UndoReport report = journal->undo();
    EXPECT_EQ(report.status, UndoReport::Status::Partly);
    ASSERT_EQ(report.steps.size(), 2);
    EXPECT_EQ(report.steps.at(0).undo, c.outcome);
    EXPECT_EQ(report.steps.at(1).undo, UndoOutcome::Undone);

    // The refused step left everything as it was; the other one was undone.
    const QString refused = QFileInfo(report.steps.at(0).result).fileName();
    const QString undone = QFileInfo(report.steps.at(1).result).fileName();
    const Sums after = workSums();
    for (auto it = tampered.cbegin(); it != tampered.cend(); ++it) {
      // Keys under the undone result are skipped because they moved; "B_bak/" and "B_bak/y.bin"
      // both start with "B_bak".
      if (!it.key().startsWith(undone)) {
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
      }
    }
    EXPECT_FALSE(after.contains(undone));
    // Both the file key and the folder key of the refused result are checked, since either form
    // can appear.
    EXPECT_FALSE(trashed().contains(refused));
    EXPECT_FALSE(trashed().contains(refused + u'/'));
    const auto kept = journal->store()->find(report.dropId);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->undoneSteps, 1);
  }
}

// With the only step refused the whole drop is Refused, nothing is moved and no step counts as
// undone. The drop still counts as tried: undo() moves past it, and asking for it by id gives
// AlreadyTried.
TEST_F(UndoTest, ADropNoStepOfWhichCouldBeUndoneIsNotCalledUndone) {
  createRandom({u"a.bin"_s});
  drop(1, {u"a.bin"_s});
  journal->flush();
  tmp.write(u"work/「秘」_a.bin"_s, "edited");

  const UndoReport report = journal->undo();
  EXPECT_EQ(report.status, UndoReport::Status::Refused);
  // The report separates lines with \r\n.
  EXPECT_EQ(JournalTexts::report(report, 1),
            u"Drop #%1 could not be undone:\r\na.bin → 「秘」_a.bin: the result has changed since "
            "the drop"_s.arg(report.dropId));
  EXPECT_EQ(workSums().keys(), QStringList{u"「秘」_a.bin"_s});
  const auto kept = journal->store()->find(report.dropId);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->undoneSteps, 0);
  EXPECT_TRUE(JournalTexts::undoState(*kept, 1).startsWith(u"could not be undone "_s));
  EXPECT_TRUE(JournalTexts::undoState(*kept, 0).endsWith(u" に元に戻せませんでした"_s));
  // The undo was tried: the next one goes on to older drops.
  EXPECT_EQ(journal->undo().status, UndoReport::Status::NothingToUndo);
  const UndoReport again = journal->undo(report.dropId);
  EXPECT_EQ(again.status, UndoReport::Status::AlreadyTried);
  EXPECT_EQ(JournalTexts::report(again, 1),
            u"Drop #%1 could not be undone when that was tried before."_s.arg(report.dropId));
}

// The trigger lets undo_steps take one row and aborts every later insert. Undo runs from the last
// step back. c's rename back is kept, b's is made but fails to be kept and stops the undo, and a
// is not tried. A later session, once the lock is free, must find b already back, undo a, and
// count all 3 steps undone.
TEST_F(UndoTest, AnInterruptedUndoIsShownSoAndTheNextUndoFinishesIt) {
  createRandom({u"a.bin"_s, u"b.bin"_s, u"c.bin"_s});
  const Sums before = workSums();
  drop(1, {u"a.bin"_s, u"b.bin"_s, u"c.bin"_s});
  journal->flush();
  {
    // The journal keeps the first step's outcome and then fails, as a full
    // disk would; the step it failed to keep was made.
    SqliteDatabase db;
    ASSERT_TRUE(db.open(journalFile()));
    // Only the first kept outcome succeeds; the second insert raises the same error a full disk
    // would.
    ASSERT_TRUE(db.exec("CREATE TRIGGER full BEFORE INSERT ON undo_steps WHEN (SELECT count(*) "
                        "FROM undo_steps) >= 1 BEGIN SELECT RAISE(ABORT, 'database or disk is "
                        "full'); END"))
        << db.error().toStdString();
  }
  const UndoReport stopped = journal->undo();
  EXPECT_EQ(stopped.status, UndoReport::Status::Interrupted);
  // The step made without its outcome being kept is reported this way.
  EXPECT_FALSE(stopped.outcomesKept);
  EXPECT_TRUE(JournalTexts::report(stopped, 1)
                  .startsWith(u"Undoing drop #%1 stopped: "_s.arg(stopped.dropId)));
  EXPECT_EQ(workSums().keys(), (QStringList{u"b.bin"_s, u"c.bin"_s, u"「秘」_a.bin"_s}));
  auto kept = journal->store()->find(stopped.dropId);
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->undoInterrupted);
  EXPECT_FALSE(kept->undone());
  EXPECT_TRUE(JournalTexts::undoState(*kept, 1).startsWith(u"undo interrupted "_s));
  ASSERT_TRUE(journal->store()->stepsOf(stopped.dropId));
  // Index 2 is c's step, the first one undone and the only one kept.
  EXPECT_EQ(journal->store()->stepsOf(stopped.dropId)->at(2).undo, UndoOutcome::Undone);

  {
    SqliteDatabase db;
    ASSERT_TRUE(db.open(journalFile()));
    ASSERT_TRUE(db.exec("DROP TRIGGER full"));
  }
  // While another undo of the drop runs (here: holds its lock), none starts.
  {
    std::error_code error;
    // The lock is keyed by the journal path plus ".undo-lock" and the drop id; while it is held
    // elsewhere, undo returns BeingUndone.
    const platform::SlotLock other = platform::SlotLock::tryTake(
        (journalFile() + u".undo-lock"_s).toStdString(), quint64(stopped.dropId), error);
    ASSERT_TRUE(other.held()) << error.message();
    EXPECT_EQ(journal->undo().status, UndoReport::Status::BeingUndone);
  }
  // Another session finishes it: the steps not tried, and the one made but
  // not kept, which it finds already back.
  const UndoReport finished = openJournal(DropSource::CommandLine)->undo();
  EXPECT_EQ(finished.dropId, stopped.dropId);
  EXPECT_EQ(finished.status, UndoReport::Status::Done)
      << JournalTexts::report(finished, 1).toStdString();
  EXPECT_TRUE(finished.outcomesKept);
  EXPECT_EQ(workSums(), before);
  kept = journal->store()->find(stopped.dropId);
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->undone());
  EXPECT_EQ(kept->undoneSteps, 3);
  EXPECT_EQ(journal->undo().status, UndoReport::Status::NothingToUndo);
}

// A child process takes the drop's undo lock, claims the undo, undoes and records step 1 (b's
// rename), and is then killed. The parent must see the drop as interrupted, and its next undo must
// finish the drop so that the work folder is as before.
TEST_F(UndoTest, AnUndoKilledHalfWayIsFinishedByTheNextOne) {
  createRandom({u"a.bin"_s, u"b.bin"_s});
  const Sums before = workSums();
  drop(1, {u"a.bin"_s, u"b.bin"_s});
  // The child of a fork has this thread alone: the writer must hold none of
  // the database library's locks then, or the child waits for them forever.
  journal->settle();
  // value_or(0) turns a missing drop into an id the next assertion rejects.
  const qint64 id = journal->store()->lastUndoable().value_or(0);
  ASSERT_GT(id, 0);
  // A process that holds the drop's undo lock, has begun its undo and kept
  // the last step's outcome is killed.
  const pid_t child = ::fork();
  // Any failure in the child ends it with _exit(1), which runs no destructors or exit handlers of
  // the copied test process; the parent tells this apart from the kill.
  if (child == 0) {
    std::error_code error;
    const platform::SlotLock lock = platform::SlotLock::tryTake(
        (journalFile() + u".undo-lock"_s).toStdString(), quint64(id), error);
    JournalStore store;
    if (!lock.held() || !store.open(journalFile()) ||
        store.claimUndo(id, QDateTime::currentMSecsSinceEpoch()) != JournalStore::Claim::Claimed)
      ::_exit(1);
    QList<StepEntry> steps = *store.stepsOf(id);
    // Step 1 is the last step, the one an undo going from the last step back takes first.
    UndoStep::run(steps[1]);
    if (!store.saveStepUndo(id, 1, steps[1]))
      ::_exit(1);
    ::raise(SIGKILL);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // Only death by SIGKILL shows the child got as far as keeping the step's outcome.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  EXPECT_TRUE(journal->store()->find(id)->undoInterrupted);

  const UndoReport finished = journal->undo();
  EXPECT_EQ(finished.dropId, id);
  EXPECT_EQ(finished.status, UndoReport::Status::Done);
  EXPECT_EQ(workSums(), before);
}

// With FOver_Flg, zone 9 on r.txt, whose r_bak.txt exists, gives a Replace step that undo cannot
// restore. s.txt gets a plain backup rename that is undone. So r's files stay as the drop left
// them, and only s_bak.txt returns to s.txt.
TEST_F(UndoTest, ReplacedContentIsListedAndLeftAlone) {
  settings.FOver_Flg = true;
  createRandom({u"r.txt"_s, u"r_bak.txt"_s, u"s.txt"_s});
  drop(9, {u"r.txt"_s, u"s.txt"_s});
  const Sums afterDrop = workSums();

  const UndoReport report = journal->undo();
  EXPECT_EQ(report.status, UndoReport::Status::Partly);
  ASSERT_EQ(report.steps.size(), 2);
  EXPECT_EQ(report.steps.at(0).kind, StepKind::Replace);
  EXPECT_EQ(report.steps.at(0).undo, UndoOutcome::CannotRestore);
  EXPECT_EQ(report.steps.at(1).undo, UndoOutcome::Undone);
  Sums expected = afterDrop;
  // The drop's s_bak.txt checksum is moved to the key s.txt, which is where undo puts that
  // content.
  expected.insert(u"s.txt"_s, expected.take(u"s_bak.txt"_s));
  EXPECT_EQ(workSums(), expected);
}

// undo() skips the last drop, which changed nothing, and undoes the zone 9 drop. Asking for that
// drop again gives AlreadyUndone in this and in another session. The other session's undo() then
// takes the first drop, after which nothing is left, and an unknown id gives NotFound. Only
// renames were undone, so the trash stays empty.
TEST_F(UndoTest, AnUndoneDropIsNeverUndoneTwice) {
  createRandom({u"a.bin"_s, u"b.bin"_s});
  const Sums before = workSums();
  drop(1, {u"a.bin"_s});
  drop(9, {u"b.bin"_s});
  // A drop that changed nothing is kept, but there is nothing in it to undo.
  drop(1, {u"missing.bin"_s});

  const UndoReport second = journal->undo();
  EXPECT_EQ(second.status, UndoReport::Status::Done);
  EXPECT_EQ(journal->undo(second.dropId).status, UndoReport::Status::AlreadyUndone);
  // Also for another session of the same journal.
  const auto otherSession = openJournal(DropSource::CommandLine);
  EXPECT_EQ(otherSession->undo(second.dropId).status, UndoReport::Status::AlreadyUndone);

  const UndoReport first = otherSession->undo();
  EXPECT_EQ(first.status, UndoReport::Status::Done);
  EXPECT_LT(first.dropId, second.dropId);
  EXPECT_EQ(journal->undo().status, UndoReport::Status::NothingToUndo);
  EXPECT_EQ(journal->undo(second.dropId + 100).status, UndoReport::Status::NotFound);
  EXPECT_EQ(workSums(), before);
  EXPECT_TRUE(trashed().isEmpty());

  // The history keeps what became of each step.
  const auto steps = journal->store()->stepsOf(second.dropId);
  ASSERT_TRUE(steps && steps->size() == 1);
  EXPECT_EQ(steps->first().undo, UndoOutcome::Undone);
  EXPECT_TRUE(journal->store()->find(second.dropId)->undone());
}

} // namespace
