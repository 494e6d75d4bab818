// The journal and the trash through the real command line, from outside:
// the user's own folders as a fresh HOME gives them, a data folder that
// does not exist yet, several processes writing the journal at once.
#include "TempDir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The outcome of one command. status is its exit code, or -1 when it did not exit normally. out
// and err hold its standard output and error, decoded as UTF-8.
struct Ran {
  int status = -1;
  QString out;
  QString err;
};

// Each test gets a fresh HOME under home, runs the command in work and passes config through
// --config. environment is a copy of the test's own and is edited before any command starts,
// because start() hands it to every process it launches.
class CliJournal : public testing::Test {
protected:
  TempDir home;
  TempDir work;
  QString config;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();

  void SetUp() override {
    // Only HOME names the user's folders.
    for (const char* name : {"XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"})
      environment.remove(QString::fromLatin1(name));
    // With those variables unset, the XDG base directory defaults below HOME apply. The tests look
    // for the journal under user/.local/state and for the trash under user/.local/share.
    environment.insert(u"HOME"_s, home.mkdir(u"user"_s));
    config = home.mkdir(u"config"_s);
    // Settings in English whose effects the tests observe: a zone 1 drop on a.txt renames it to
    // 「秘」_a.txt, and a zone 9 drop writes a copy named a_bak.txt.
    writeIni("Lang=1\nHDCmbBx1=1\nFCopy_Flg=1\nFTCmbBx2=_bak\n");
  }

  // Writes the given lines under a [Condition] section, and writes the footer and header name
  // lists beside the ini with CRLF line ends.
  void writeIni(const QByteArray& condition) const {
    QFile ini(config + u"/tessaly.ini"_s);
    ini.open(QIODevice::WriteOnly);
    ini.write("[Condition]\n" + condition);
    QFile footers(config + u"/$uFtrBk_Name_ENU.Txt"_s);
    footers.open(QIODevice::WriteOnly);
    footers.write("_bak\r\n");
    QFile headers(config + u"/$uHdr_Name_ENU.Txt"_s);
    headers.open(QIODevice::WriteOnly);
    headers.write("（None）\r\n「秘」\r\n");
  }

  // Starts the command in work without waiting, with the fixture's environment and with --config
  // placed ahead of args. The process belongs to parent and is deleted with it, so several can be
  // started at once and collected later with finish().
  QProcess* start(const QStringList& args, QObject* parent) const {
    auto* process = new QProcess(parent);
    process->setWorkingDirectory(work.path());
    process->setProcessEnvironment(environment);
    process->start(QStringLiteral(TESSALY_CLI), QStringList{u"--config"_s, config} + args);
    return process;
  }

  // A command that does not end within the minute has hung: it is ended
  // and the test fails.
  static Ran finish(QProcess& process) {
    // Waits up to sixty seconds. On timeout the process is killed and reaped before its output is
    // read, so the returned Ran still holds whatever it wrote.
    if (!process.waitForFinished(60000)) {
      process.kill();
      process.waitForFinished();
      ADD_FAILURE() << "tessaly-cli " << process.arguments().join(u' ').toStdString()
                    << " did not end";
    }
    // A crash or a kill gives status -1, which no test expects, so it also fails the status
    // checks.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
  }

  Ran run(const QStringList& args) const {
    // owner lives only for this call, so the QProcess is deleted on return, after finish() has
    // read its output.
    QObject owner;
    return finish(*start(args, &owner));
  }

  // Runs --history --json and returns the array of drops. Output that does not parse as an array
  // yields an empty one, which the callers' size checks then report.
  QJsonArray history() const {
    const Ran listed = run({u"--history"_s, u"--json"_s});
    EXPECT_EQ(listed.status, 0) << listed.err.toStdString();
    return QJsonDocument::fromJson(listed.out.toUtf8()).array();
  }
};

// With only HOME set, a zone 9 drop records its copy in the default journal. Undoing it moves the
// copy a_bak.txt into the default trash and leaves only a.txt in work.
TEST_F(CliJournal, TheJournalAndTheTrashLieInTheUsersOwnFoldersByDefault) {
  work.write(u"a.txt"_s, "alpha");
  const Ran dropped = run({u"--zone"_s, u"9"_s, u"a.txt"_s});
  ASSERT_EQ(dropped.status, 0) << dropped.err.toStdString();
  EXPECT_TRUE(home.exists(u"user/.local/state/tessaly/journal.sqlite"_s));
  // 0x0077 covers the group and others bits of Qt's permission flags, so the state folder must
  // grant them nothing.
  EXPECT_EQ(QFileInfo(home.file(u"user/.local/state/tessaly"_s)).permissions() & 0x0077, 0);
  const QJsonArray drops = history();
  ASSERT_EQ(drops.size(), 1);
  // The first step of the first drop names the copy's absolute path as its target.
  EXPECT_EQ(drops[0][u"steps"_s][0][u"to"_s].toString(), work.file(u"a_bak.txt"_s));

  const Ran undone = run({u"--undo"_s});
  EXPECT_EQ(undone.status, 0) << undone.err.toStdString();
  EXPECT_EQ(home.read(u"user/.local/share/Trash/files/a_bak.txt"_s), "alpha");
  EXPECT_EQ(work.entries(), QStringList{u"a.txt"_s});
}

TEST_F(CliJournal, UndoMakesTheTrashWhereTheDataFolderDoesNotExistYet) {
  // The backup's name is 246 bytes: its info file's name would be one byte
  // too long without shortening.
  QString stem;
  for (int i = 0; i < 79; ++i)
    stem += u"秘"_s;
  stem += u"a"_s;
  const QString name = stem + u".txt"_s;
  const QString backup = stem + u"_bak.txt"_s;
  // 79 three-byte characters plus "a" make a 238-byte stem; adding "_bak.txt" makes the backup 246
  // bytes. Its info file adds ".trashinfo", which would give 256 bytes, over the 255-byte name
  // limit.
  ASSERT_EQ(backup.toUtf8().size(), 246);
  const QString data = home.file(u"not/yet/data"_s);
  environment.insert(u"XDG_DATA_HOME"_s, data);
  // short.txt goes first, so its undo is the one that must create data and the trash under it; the
  // long name then meets a trash that already exists.
  for (const QString& file : {u"short.txt"_s, name}) {
    SCOPED_TRACE(file.toStdString());
    work.write(file, file.toUtf8());
    ASSERT_EQ(run({u"--zone"_s, u"9"_s, file}).status, 0);
    const Ran undone = run({u"--undo"_s});
    EXPECT_EQ(undone.status, 0) << undone.err.toStdString();
  }
  // The long backup loses its final "k": stem + "_ba.txt" is 238 + 3 + 4 = 245 bytes, so its info
  // file's name is exactly 255.
  const QDir trash(data + u"/Trash/files"_s);
  // Cut to 245 bytes before the extension, on a whole character.
  EXPECT_EQ(trash.entryList(QDir::Files, QDir::Name),
            (QStringList{u"short_bak.txt"_s, stem + u"_ba.txt"_s}));
  for (const QString& info : QDir(data + u"/Trash/info"_s).entryList(QDir::Files))
    EXPECT_LE(info.toUtf8().size(), 255);
  // Only the copies went to the trash; both originals stay in work.
  EXPECT_EQ(work.entries(), (QStringList{u"short.txt"_s, name}));
  // The data folder the undo created must also be closed to group and others.
  EXPECT_EQ(QFileInfo(data).permissions() & 0x0077, 0);
}

// 8192 bytes of 'x' are written where the journal lives. Reading commands must fail on this file
// rather than start afresh.
TEST_F(CliJournal, AJournalThatCannotBeReadIsReportedAndADropSetsItAside) {
  const QString file = home.mkdir(u"user/.local/state/tessaly"_s) + u"/journal.sqlite"_s;
  QFile damaged(file);
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  damaged.write(QByteArray(8192, 'x'));
  damaged.close();
  // The text and JSON listings both fail with status 1 and the same first line, and undo fails
  // too.
  for (const QStringList& args : {QStringList{u"--history"_s}, {u"--history"_s, u"--json"_s}}) {
    const Ran listed = run(args);
    EXPECT_EQ(listed.status, 1) << args.join(u' ').toStdString();
    EXPECT_TRUE(listed.err.startsWith(u"The history cannot be opened:\n"_s))
        << listed.err.toStdString();
  }
  EXPECT_EQ(run({u"--undo"_s}).status, 1);

  work.write(u"a.txt"_s);
  // A drop, unlike the reading commands, goes on. It sets the damaged file aside under the journal
  // path plus ".damaged-", says so on standard error, and records itself in a new journal.
  const Ran dropped = run({u"--zone"_s, u"1"_s, u"a.txt"_s});
  EXPECT_EQ(dropped.status, 0);
  EXPECT_TRUE(dropped.err.startsWith(
      u"tessaly-cli: The history of drops was damaged: it was kept as %1.damaged-"_s.arg(file)))
      << dropped.err.toStdString();
  EXPECT_EQ(history().size(), 1);
  // The second drop acts on the file the first one renamed. Its empty standard error shows the
  // file was set aside only once.
  const Ran again = run({u"--zone"_s, u"1"_s, u"「秘」_a.txt"_s});
  EXPECT_EQ(again.err, QString());
  EXPECT_EQ(history().size(), 2);
}

TEST_F(CliJournal, TheHistoryWritesControlCharactersInNamesAsJsonDoes) {
  const QString name = u"a\nb\tc\u001b[2J\u009b\u007f.txt"_s;
  work.write(name, "odd");
  ASSERT_EQ(run({u"--zone"_s, u"1"_s, name}).status, 0);
  const Ran listed = run({u"--history"_s});
  EXPECT_EQ(listed.status, 0) << listed.err.toStdString();
  const QStringList lines = listed.out.split(u'\n');
  // Three parts: the drop's line, its one step, and the empty text after the final newline.
  ASSERT_EQ(lines.size(), 3) << listed.out.toStdString();
  const QString escaped = u"a\\nb\\tc\\u001b[2J\\u009b\\u007f.txt"_s;
  EXPECT_EQ(lines[1],
            u"  Rename: %1 → %2"_s.arg(work.file(escaped), work.file(u"「秘」_"_s + escaped)));
  EXPECT_TRUE(lines[0].endsWith(u"  "_s + escaped)) << "the drop's line names it too";
  // The JSON listing keeps the name as it is; only the text form escapes it.
  EXPECT_EQ(history()[0][u"steps"_s][0][u"from"_s].toString(), work.file(name));
  const Ran undone = run({u"--undo"_s});
  // The undo message uses the escaped name as well.
  EXPECT_EQ(undone.out, u"Drop #1 (%1) undone (1 step).\n"_s.arg(escaped));
}

TEST_F(CliJournal, DropsOfProcessesWritingTheJournalAtOnceAreAllKept) {
  constexpr int kProcesses = 6;
  constexpr int kFilesEach = 40;
  QObject owner;
  QList<QProcess*> running;
  for (int p = 0; p < kProcesses; ++p) {
    QStringList files;
    for (int f = 0; f < kFilesEach; ++f)
      files << work.write(u"p%1-%2.txt"_s.arg(p).arg(f));
    // Two commands per set of files, one drop each, all started at once.
    QStringList args{u"--zone"_s, u"1"_s};
    // 20 files per command: 6 sets give 12 processes and 240 files, all writing the same journal
    // under the shared HOME.
    running << start(args + files.mid(0, kFilesEach / 2), &owner)
            << start(args + files.mid(kFilesEach / 2), &owner);
  }
  // The processes are waited for one by one. A nonzero status or any message would show a journal
  // write that was lost or refused.
  for (QProcess* process : running) {
    const Ran ran = finish(*process);
    EXPECT_EQ(ran.status, 0) << ran.err.toStdString();
    EXPECT_EQ(ran.err, QString());
  }
  const QJsonArray drops = history();
  // There must be one drop per process and a step for every file: concurrent writers neither
  // overwrote nor lost any.
  EXPECT_EQ(drops.size(), running.size());
  int steps = 0;
  for (const QJsonValue drop : drops)
    steps += drop[u"steps"_s].toArray().size();
  EXPECT_EQ(steps, kProcesses * kFilesEach);
}

} // namespace
