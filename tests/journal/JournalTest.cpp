/*
 * Checks the journal of drops against real files in the fixture's temporary home. drop() records
 * through the journal's recorder, and flush() makes queued writes visible before the store is read
 * directly or by another session. The tests cover several areas. One is the history read back
 * newest first with its steps. Others are pruning by age and by count, and upgrading journals of
 * schema versions 1 and 2. Damaged, unopenable and read-only journals must warn once while drops
 * go on. StepsCodec's encoding must round-trip and refuse damaged bytes.
 */
#include "AsOrdinaryUser.h"
#include "JournalFixture.h"
#include "JournalTexts.h"
#include "SqliteDatabase.h"
#include "SqliteStatement.h"
#include "StepsCodec.h"
#include "TreeFingerprint.h"

#include <QDateTime>

#include <sys/stat.h>

namespace {

// Only gives these tests their own name; all state comes from JournalFixture.
class JournalTest : public JournalFixture {};

// Returns the identity platform::identityOf fills for the path, for comparison with the identity a
// step recorded at drop time.
platform::Identity identityOf(const QString& path) {
  platform::Identity id;
  platform::identityOf(path.toUtf8().constData(), id);
  return id;
}

// Four drops are made, but the zone 8 drop changes nothing and leaves no entry. So three entries
// are expected: the command-line drop, the folder backup and the header renames, in that order.
TEST_F(JournalTest, HistoryKeepsEachDropNewestFirstWithItsSteps) {
  createRandom({u"a.bin"_s, u"b.bin"_s, u"Data/x.bin"_s});
  const qint64 start = QDateTime::currentMSecsSinceEpoch();
  drop(1, {u"a.bin"_s, u"b.bin"_s});
  drop(8, {u"「秘」_a.bin"_s}); // the property report renames nothing: not kept
  // With FCopy_Flg set, the zone 9 drop of a folder yields one FolderBackup step whose result is
  // Data_bak.
  settings.FCopy_Flg = true;
  drop(9, {u"Data"_s});
  journal->flush(); // written before the other session's drop
  // A second DropJournal on the same file stands for another session; its drops carry
  // DropSource::CommandLine.
  const auto commandLine = openJournal(DropSource::CommandLine);
  {
    // The dispatcher records into the command-line journal's recorder, not the fixture's, and is
    // destroyed at the end of the block.
    NamingContext recorded{settings, user, property, systemClock(), commandLine->recorder()};
    DropDispatcher dispatcher(recorded);
    dispatcher.zoneEntered(6);
    // Two items are dropped but only one exists, so the entry counts 2 items and 1 step.
    dispatcher.drop({at(u"「秘」_b.bin"_s), at(u"missing"_s)});
    commandLine->flush();
  }

  JournalStore* store = journal->store();
  ASSERT_TRUE(store);
  // The limit is far above the count, so every stored drop comes back.
  const auto drops = store->latest(500);
  ASSERT_TRUE(drops);
  ASSERT_EQ(drops->size(), 3);
  const DropEntry& cli = drops->at(0);
  const DropEntry& backup = drops->at(1);
  const DropEntry& headers = drops->at(2);
  EXPECT_EQ(std::tuple(cli.zone, cli.source, cli.items, cli.stepCount),
            std::tuple(6, DropSource::CommandLine, 2, 1));
  EXPECT_EQ(std::tuple(backup.zone, backup.source, backup.items, backup.stepCount),
            std::tuple(9, DropSource::Panel, 1, 1));
  EXPECT_EQ(std::tuple(headers.zone, headers.source, headers.items, headers.stepCount),
            std::tuple(1, DropSource::Panel, 2, 2));
  EXPECT_GE(headers.atMs, start);
  EXPECT_LE(cli.atMs, QDateTime::currentMSecsSinceEpoch());
  // Ids grow in the order drops are written, across sessions, so the later command-line drop has
  // the larger id.
  EXPECT_GT(cli.id, backup.id);
  EXPECT_FALSE(cli.undone());
  // Each drop is named by its first item without reading all its steps.
  EXPECT_EQ(headers.firstItem, at(u"a.bin"_s));
  EXPECT_EQ(backup.firstItem, at(u"Data"_s));
  EXPECT_EQ(cli.firstItem, at(u"「秘」_b.bin"_s));

  // Steps come back in the order the drop made them: a.bin's rename first.
  const auto steps = store->stepsOf(headers.id);
  ASSERT_TRUE(steps && steps->size() == 2);
  EXPECT_EQ(steps->at(0).kind, StepKind::Rename);
  EXPECT_EQ(steps->at(0).source, at(u"a.bin"_s));
  EXPECT_EQ(steps->at(0).result, at(u"「秘」_a.bin"_s));
  // The identity is taken from the result right after the drop; undo compares against it to tell
  // whether the result is still the same entry.
  EXPECT_EQ(steps->at(0).identity, identityOf(at(u"「秘」_a.bin"_s)));
  EXPECT_EQ(steps->at(1).result, at(u"「秘」_b.bin"_s));
  // Before any undo each step is NotTried.
  EXPECT_EQ(steps->at(1).undo, UndoOutcome::NotTried);

  const auto folder = store->stepsOf(backup.id);
  ASSERT_TRUE(folder && folder->size() == 1);
  EXPECT_EQ(folder->at(0).kind, StepKind::FolderBackup);
  EXPECT_EQ(folder->at(0).result, at(u"Data_bak"_s));
  EXPECT_EQ(folder->at(0).identity, identityOf(at(u"Data_bak"_s)));
  // The fingerprint of the whole copied tree is stored, and it must match a fresh TreeFingerprint
  // of the folder, which is 32 bytes long.
  EXPECT_EQ(folder->at(0).fingerprint, TreeFingerprint::of(at(u"Data_bak"_s)));
  EXPECT_EQ(folder->at(0).fingerprint.size(), 32);
  // No warning means the journal opened and every write succeeded.
  EXPECT_TRUE(warnings.isEmpty());
}

// Six drops are stored, aged 91, 89, 3, 2, 1 and 0 days. prune(now) must remove only the 91-day
// one, so the age limit lies between 89 and 91 days. prune(now, 3) then keeps the three newest,
// ids 3 to 5, so ids 1 and 2 lose their steps too.
TEST_F(JournalTest, OldAndSurplusDropsArePrunedWithTheirSteps) {
  JournalStore* store = journal->store();
  ASSERT_TRUE(store);
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  const qint64 day = 24 * 60 * 60 * 1000;
  QList<qint64> ids;
  for (const qint64 age : {91 * day, 89 * day, 3 * day, 2 * day, day, qint64(0)}) {
    DropEntry drop;
    drop.atMs = now - age;
    drop.zone = 1;
    drop.steps = {StepEntry{StepKind::Rename, u"/x/a"_s, u"/x/b"_s, {}, {}, {}, {}}};
    ASSERT_TRUE(store->add(drop));
    // add fills in drop.id, which the later checks use.
    ids << drop.id;
  }
  ASSERT_TRUE(store->prune(now));
  auto kept = store->latest(100);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->size(), 5);
  EXPECT_FALSE(store->find(ids.at(0)));
  // Steps of a pruned drop read as an empty list, not as a failure.
  EXPECT_TRUE(store->stepsOf(ids.at(0))->isEmpty());

  ASSERT_TRUE(store->prune(now, 3));
  kept = store->latest(100);
  ASSERT_TRUE(kept && kept->size() == 3);
  // latest is newest first, so the last kept is the oldest survivor, ids.at(3).
  EXPECT_EQ(kept->last().id, ids.at(3));
  EXPECT_TRUE(store->stepsOf(ids.at(2))->isEmpty());
  EXPECT_EQ(store->stepsOf(ids.at(3))->size(), 1);
}

// Drop i is stored at now - 200 days + i days, for i from 0 to kKeepNewest + 19. A session whose
// clock is three years ahead adds one more drop. Measured by that clock every older drop is past
// the age limit, yet kKeepNewest entries must remain: the new drop plus old drops i = 21 to
// kKeepNewest + 19, which is kKeepNewest - 1 of them.
TEST_F(JournalTest, AClockSetFarAheadNeverEmptiesTheHistory) {
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  const qint64 day = 24 * 60 * 60 * 1000;
  const auto add = [](JournalStore& store, qint64 atMs) {
    DropEntry drop;
    drop.atMs = atMs;
    drop.zone = 1;
    drop.steps = {StepEntry{StepKind::Rename, u"/x/a"_s, u"/x/b"_s, {}, {}, {}, {}}};
    EXPECT_TRUE(store.add(drop)) << store.error().toStdString();
  };
  {
    // The first store is closed at the end of the block before the jumped session opens the same
    // file.
    JournalStore store;
    ASSERT_TRUE(store.open(journalFile()));
    for (int i = 0; i < JournalStore::kKeepNewest + 20; ++i)
      add(store, now - 200 * day + i * day);
  }
  // A session whose clock runs years ahead prunes as it adds its first drop.
  JournalStore jumped;
  ASSERT_TRUE(jumped.open(journalFile()));
  add(jumped, now + 3 * 365 * day);
  const auto kept = jumped.latest(JournalStore::kKeepNewest + 100);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->size(), JournalStore::kKeepNewest);
  EXPECT_EQ(kept->first().atMs, now + 3 * 365 * day);
  EXPECT_EQ(kept->last().atMs, now - 200 * day + 21 * day);
}

// A version 1 journal has no undone_steps column. Its one drop is marked undone with an empty
// steps blob. Opening it must keep that drop as id 1: undone, but with no count of undone steps.
// New drops from then on count their undone steps.
TEST_F(JournalTest, AJournalOfTheFirstVersionIsKeptAndCountsUndoneStepsFromNowOn) {
  home.mkdir(u"state/tessaly"_s);
  {
    SqliteDatabase first;
    ASSERT_TRUE(first.open(journalFile()));
    ASSERT_TRUE(first.exec(R"(
CREATE TABLE drops(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  at_ms INTEGER NOT NULL,
  zone INTEGER NOT NULL,
  source INTEGER NOT NULL,
  items INTEGER NOT NULL,
  step_count INTEGER NOT NULL,
  undone_at_ms INTEGER,
  steps BLOB NOT NULL);
INSERT INTO drops(at_ms, zone, source, items, step_count, undone_at_ms, steps)
  VALUES(unixepoch() * 1000 - 60000, 1, 0, 2, 2, unixepoch() * 1000, x'');
PRAGMA user_version = 1;)"))
        << first.error().toStdString();
  }
  // Reopening on the existing version 1 file is what upgrades it.
  journal = openJournal(DropSource::Panel);
  createRandom({u"a.bin"_s, u"b.bin"_s});
  drop(1, {u"a.bin"_s, u"b.bin"_s});
  journal->flush();
  // Editing b's result makes its undo step refused, so one of the two steps is undone and the
  // status is Partly.
  tmp.write(u"work/「秘」_b.bin"_s, "edited");
  EXPECT_EQ(journal->undo().status, UndoReport::Status::Partly);

  JournalStore* store = journal->store();
  ASSERT_TRUE(store) << journal->error().toStdString();
  const auto drops = store->latest(10);
  ASSERT_TRUE(drops && drops->size() == 2);
  EXPECT_EQ(drops->at(0).undoneSteps, 1);
  EXPECT_EQ(drops->at(1).id, 1);
  EXPECT_TRUE(drops->at(1).undone());
  EXPECT_FALSE(drops->at(1).undoneSteps);
  // Argument 1 gives the English text; UndoTest shows that 0 gives Japanese.
  EXPECT_TRUE(JournalTexts::undoState(drops->at(0), 1).endsWith(u" (1 of 2 steps)"_s));
  EXPECT_TRUE(JournalTexts::undoState(drops->at(1), 1).startsWith(u"undone "_s));
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

// Forty drops make the journal grow past three pages of 4096 bytes before it is damaged in one of
// two ways. On the next open, the damaged file must be set aside under a journal.sqlite.damaged-*
// name, byte for byte. A single SetAside warning must name it, and a new journal must hold only
// the two new drops. The session after that must find a sound journal, add its drop and give no
// further warning.
TEST_F(JournalTest, ADamagedJournalIsSetAsideOnceAndANewOneBegun) {
  struct Row {
    const char* label;
    std::function<void(QByteArray&)> damage; // of a journal holding drops
  };
  const Row rows[] = {
      {"not a database", [](QByteArray& bytes) { bytes = "these are not the drops you kept\n"; }},
      {"a page overwritten",
       [](QByteArray& bytes) {
         // Starts 16 bytes into the second page and overwrites every seventh byte up to the end of
         // the third: offsets 4112, 4119, 4126 and on, all below 12288.
         for (qsizetype at = 4096 + 16; at < bytes.size() && at < 4096 * 3; at += 7)
           bytes[at] = char(0xA5);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    // Each row starts with an empty work folder, an empty trash and no journal at all.
    clearFolders();
    QDir(home.file(u"state"_s)).removeRecursively();
    QList<JournalWarning> told;
    const auto open = [&] {
      return std::make_unique<DropJournal>(journalFile(), DropSource::Panel,
                                           [&told](const JournalWarning& w) { told << w; });
    };
    journal = open();
    for (int i = 0; i < 40; ++i) {
      createRandom({u"f%1.bin"_s.arg(i)});
      drop(1, {u"f%1.bin"_s.arg(i)});
    }
    // Closing the journal first means every drop is in the file before its bytes are read.
    journal.reset();
    QByteArray bytes = home.read(u"state/tessaly/journal.sqlite"_s);
    ASSERT_GT(bytes.size(), 4096 * 3);
    row.damage(bytes);
    home.write(u"state/tessaly/journal.sqlite"_s, bytes);

    journal = open();
    createRandom({u"a.bin"_s, u"b.bin"_s});
    drop(1, {u"a.bin"_s});
    drop(1, {u"b.bin"_s});
    journal->flush();
    // Two drops and a flush after the damage still give one warning, not one per write.
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.first().kind, JournalWarning::Kind::SetAside);
    const QStringList kept =
        QDir(home.file(u"state/tessaly"_s)).entryList({u"journal.sqlite.damaged-*"_s}, QDir::Files);
    ASSERT_EQ(kept.size(), 1) << kept.join(u' ').toStdString();
    EXPECT_EQ(told.first().detail, home.file(u"state/tessaly/"_s + kept.first()));
    // The set-aside copy must be the damaged bytes exactly, so nothing is repaired in place.
    EXPECT_EQ(home.read(u"state/tessaly/"_s + kept.first()), bytes);
    EXPECT_TRUE(JournalTexts::warning(told.first(), 1)
                    .startsWith(u"The history of drops was damaged: it was kept as "_s));
    ASSERT_TRUE(journal->store()) << journal->error().toStdString();
    const auto drops = journal->store()->latest(10);
    ASSERT_TRUE(drops);
    EXPECT_EQ(drops->size(), 2);
    // The next session finds a sound journal: nothing more to tell.
    journal = open();
    createRandom({u"c.bin"_s});
    drop(1, {u"c.bin"_s});
    journal->flush();
    EXPECT_EQ(told.size(), 1);
    EXPECT_EQ(journal->store()->latest(10)->size(), 3);
  }
}

// A version 2 journal already has undone_steps. Its one drop is undone, with one step recorded as
// Undone. After the upgrade that state must survive. undo() must then take the new drop, and the
// old undone drop must never be offered again.
TEST_F(JournalTest, AJournalOfTheSecondVersionKeepsItsDropsAndTheirUndoState) {
  home.mkdir(u"state/tessaly"_s);
  // The blob is written with StepsCodec so that the store reads it as its own.
  const QByteArray oneStep = StepsCodec::encode(
      {StepEntry{StepKind::Rename, u"/x/a"_s, u"/x/b"_s, {}, {}, UndoOutcome::Undone, {}}});
  {
    SqliteDatabase second;
    ASSERT_TRUE(second.open(journalFile()));
    ASSERT_TRUE(second.exec(R"(
CREATE TABLE drops(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  at_ms INTEGER NOT NULL,
  zone INTEGER NOT NULL,
  source INTEGER NOT NULL,
  items INTEGER NOT NULL,
  step_count INTEGER NOT NULL,
  undone_at_ms INTEGER,
  steps BLOB NOT NULL,
  undone_steps INTEGER);
PRAGMA user_version = 2;)"))
        << second.error().toStdString();
    SqliteStatement insert;
    ASSERT_TRUE(insert.prepare(second, "INSERT INTO drops(at_ms, zone, source, items, step_count, "
                                       "undone_at_ms, steps, undone_steps) "
                                       "VALUES(unixepoch() * 1000, 1, 0, 1, 1, ?, ?, ?)"));
    // Parameters 1 to 3 fill undone_at_ms, steps and undone_steps.
    insert.bind(1, QDateTime::currentMSecsSinceEpoch());
    insert.bind(2, oneStep);
    insert.bind(3, std::int64_t(1));
    ASSERT_TRUE(insert.run());
  }
  journal = openJournal(DropSource::Panel);
  createRandom({u"a.bin"_s});
  drop(1, {u"a.bin"_s});
  JournalStore* store = journal->store();
  ASSERT_TRUE(store) << journal->error().toStdString();
  const auto drops = store->latest(10);
  ASSERT_TRUE(drops && drops->size() == 2);
  EXPECT_TRUE(drops->at(1).undone());
  EXPECT_FALSE(drops->at(1).undoInterrupted);
  EXPECT_EQ(drops->at(1).undoneSteps, 1);
  EXPECT_EQ(store->stepsOf(1)->first().undo, UndoOutcome::Undone);
  const UndoReport report = journal->undo();
  EXPECT_EQ(report.status, UndoReport::Status::Done);
  EXPECT_EQ(report.dropId, drops->at(0).id);
  EXPECT_EQ(journal->undo().status, UndoReport::Status::NothingToUndo);
}

// A plain file stands where the journal's folder would be, so creating the folder fails for any
// user. Drops must still rename both files with no message to the user, the journal must warn
// exactly once naming the path, and undo must report Unavailable with a reason.
TEST_F(JournalTest, AJournalThatCannotBeOpenedWarnsOnceAndDropsGoOn) {
  // A file where the journal's folder should be: refused even to root.
  home.write(u"blocked"_s, "not a folder");
  journal = std::make_unique<DropJournal>(
      home.file(u"blocked/tessaly/journal.sqlite"_s), DropSource::Panel,
      [this](const JournalWarning& w) { warnings << w.detail; });
  createRandom({u"a.bin"_s, u"b.bin"_s});
  drop(1, {u"a.bin"_s});
  drop(1, {u"b.bin"_s});
  EXPECT_EQ(snapshot().keys(), (QStringList{u"「秘」_a.bin"_s, u"「秘」_b.bin"_s}));
  // user.messages holds what the user would be shown; a journal failure must add nothing there.
  EXPECT_TRUE(user.messages.isEmpty());
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_TRUE(warnings.first().contains(u"blocked/tessaly"_s)) << warnings.first().toStdString();
  const UndoReport report = journal->undo();
  EXPECT_EQ(report.status, UndoReport::Status::Unavailable);
  EXPECT_FALSE(report.detail.isEmpty());
}

// Each row makes the journal's folder read-only, and in the second row also the journal file made
// in it before. As an ordinary user, for whom permission bits are enforced, drops must still
// rename files. The journal must warn once and show nothing to the user. The folder must gain no
// file, and an existing journal must keep its one drop.
TEST_F(JournalTest, AJournalOnAReadOnlyFolderWarnsOnceAndDropsGoOn) {
  struct Row {
    const char* label;
    bool written; // a journal was kept there before the folder became read-only
  };
  for (const Row row : {Row{"no journal yet", false}, Row{"a journal kept before", true}}) {
    SCOPED_TRACE(row.label);
    clearFolders();
    // Reachable for the ordinary user the drop runs as; the journal's folder
    // itself, and the journal in it, may only be read.
    const QString state = home.mkdir(u"readonly-%1/tessaly"_s.arg(row.written));
    const QString file = state + u"/journal.sqlite"_s;
    if (row.written) {
      createRandom({u"old.bin"_s});
      // No warning callback: this setup journal is only used to write the old drop.
      journal = std::make_unique<DropJournal>(file, DropSource::Panel, nullptr);
      drop(1, {u"old.bin"_s});
      journal.reset();
      ::chmod(file.toUtf8().constData(), 0444);
    }
    ::chmod(home.path().toUtf8().constData(), 0755);
    ::chmod(home.file(u"readonly-%1"_s.arg(row.written)).toUtf8().constData(), 0755);
    ::chmod(state.toUtf8().constData(), 0555);
    ::chmod(tmp.path().toUtf8().constData(), 0755);
    ::chmod(work.toUtf8().constData(), 0777);
    // The files are made before the listing so that only the journal can change the folder.
    createRandom({u"a.bin"_s, u"b.bin"_s});
    const QStringList before = QDir(state).entryList(QDir::Files | QDir::Hidden);

    // Bit flags let the three checks come back as one int from asOrdinaryUser and be compared in
    // one expectation.
    enum { Renamed = 1, OneWarning = 2, NoMessage = 4 };
    const int outcome = asOrdinaryUser([&] {
      QStringList seen;
      journal = std::make_unique<DropJournal>(
          file, DropSource::Panel, [&seen](const JournalWarning& w) { seen << w.detail; });
      drop(1, {u"a.bin"_s});
      drop(1, {u"b.bin"_s});
      journal->flush();
      const bool renamed =
          QFile::exists(at(u"「秘」_a.bin"_s)) && QFile::exists(at(u"「秘」_b.bin"_s));
      return (renamed ? Renamed : 0) | (seen.size() == 1 ? OneWarning : 0) |
             (user.messages.isEmpty() ? NoMessage : 0);
    });
    EXPECT_EQ(outcome, Renamed | OneWarning | NoMessage);
    // An unchanged listing means no journal and no side file was made in the read-only folder.
    EXPECT_EQ(QDir(state).entryList(QDir::Files | QDir::Hidden), before);
    if (row.written) {
      JournalStore store;
      ASSERT_TRUE(store.open(file));
      // Opened again as the test's own user, the kept journal still holds its single old drop.
      EXPECT_EQ(store.latest(10)->size(), 1);
    }
  }
}

} // namespace

namespace {

// The two steps use every field, with identity values at the extremes (~0ULL, negative) and
// non-ASCII text, and must decode field for field. An empty list must round-trip. firstSource must
// read the first step's source from a prefix alone. Truncated or altered bytes must decode to
// nothing rather than to a partial list.
TEST(StepsCodecTest, StepsComeBackAsWrittenAndDamagedBytesAreRefused) {
  StepEntry rename{StepKind::Rename,
                   u"/w/a.txt"_s,
                   u"/w/「秘」_a.txt"_s,
                   platform::Identity{platform::EntryKind::File, 1, 2, 3, -4},
                   {},
                   UndoOutcome::NameTaken,
                   u"détail"_s};
  StepEntry backup{StepKind::FolderBackup,
                   u"/w/Data"_s,
                   u"/w/Data_bak"_s,
                   platform::Identity{platform::EntryKind::Folder, ~0ULL, 5, 0, 6},
                   QByteArray(32, '\xab'),
                   UndoOutcome::NotTried,
                   {}};
  const QByteArray bytes = StepsCodec::encode({rename, backup});
  const auto back = StepsCodec::decode(bytes);
  ASSERT_TRUE(back && back->size() == 2);
  for (int i = 0; i < 2; ++i) {
    const StepEntry& want = i == 0 ? rename : backup;
    const StepEntry& got = back->at(i);
    EXPECT_EQ(
        std::tuple(got.kind, got.source, got.result, got.fingerprint, got.undo, got.undoDetail),
        std::tuple(want.kind, want.source, want.result, want.fingerprint, want.undo,
                   want.undoDetail));
    EXPECT_EQ(got.identity, want.identity);
  }
  EXPECT_EQ(StepsCodec::decode(StepsCodec::encode({}))->size(), 0);

  // A list of drops reads only the first bytes of a large drop's steps.
  QList<StepEntry> many(10000, backup);
  many.first().source = u"/w/%1"_s.arg(QString(1300, u'名')); // 3,903 bytes
  const QByteArray manyBytes = StepsCodec::encode(many);
  // The first source alone takes 3,903 bytes, so a 4608-byte prefix holds it and a 3000-byte
  // prefix cannot.
  EXPECT_EQ(StepsCodec::firstSource(manyBytes.left(4608)), many.first().source);
  EXPECT_FALSE(StepsCodec::firstSource(manyBytes.left(3000)));
  EXPECT_FALSE(StepsCodec::firstSource(StepsCodec::encode({})));
  EXPECT_FALSE(StepsCodec::firstSource(QByteArray("not steps")));

  // One byte of valid output is changed; decode must refuse the result, just as it refuses
  // truncations, unrelated text and empty input.
  QByteArray hugeCount = bytes;
  hugeCount[4] = '\x7f';
  for (const QByteArray& damaged : {bytes.left(bytes.size() - 1), bytes.left(6),
                                    QByteArray("not steps"), QByteArray(), hugeCount}) {
    EXPECT_FALSE(StepsCodec::decode(damaged)) << damaged.toHex().toStdString();
  }
}

} // namespace
