// `tessaly-cli --clean`: the exit status and the JSON a script relies on, the
// text a person reads, and the journal's undo of a clean copy. Writers of the
// test's own stand in for the formats' writers in process; the real program
// is run from outside where the outcome does not depend on a writer.
#include "CleanCommand.h"
#include "FinishedProcess.h"
#include "ScopedEnvironment.h"
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTextStream>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Points into the picture folder of the test data.
QString fixture(const char* name) {
  return u"" TESSALY_TEST_DATA "/picture/"_s + QString::fromUtf8(name);
}

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reports an error when the target cannot be opened or nothing is written. That includes a missing
// plain.jpg, because readAll then returns an empty array and write returns 0.
WriterOutcome writePlain(const QString&, const QString& target, const CleanOptions&) {
  QFile file(target);
  if (!file.open(QIODevice::WriteOnly) || file.write(readAll(fixture("plain.jpg"))) <= 0)
    return {{u"書けない"_s, u"cannot write"_s}, {}};
  return {};
}

// Ignores any open or write failure and always reports success, so only the later proof can reject
// the copy.
WriterOutcome writeUnchanged(const QString& source, const QString& target, const CleanOptions&) {
  QFile file(target);
  file.open(QIODevice::WriteOnly);
  file.write(readAll(source));
  return {};
}

// Photos get the writer; everything else is looked up as usual.
CleanCommand::WriterLookup documentsBy(CleanWriter writer) {
  return [writer](const QString& path) {
    return path.endsWith(u".jpg"_s) ? WriterChoice{writer, {}} : cleanWriterFor(path);
  };
}

// status stays -1 when the options fail to parse and clean returns early.
struct Ran {
  int status = -1;
  QString out;
  QString err;
};

class CleanCli : public testing::Test {
protected:
  TempDir home;
  TempDir work;
  ScopedEnvironment environment;

  // HOME and the XDG state and data folders point into the temporary home, so the journal and the
  // trash are written there. Language 1 gives the English texts checked below.
  void SetUp() override {
    environment.set("HOME", home.mkdir(u"user"_s));
    environment.set("XDG_STATE_HOME", home.mkdir(u"state"_s));
    environment.set("XDG_DATA_HOME", home.mkdir(u"data"_s));
    setLanguage(1);
  }

  void setLanguage(int langNum) const {
    // Writes the settings file under the folder that clean and program pass with --config.
    home.write(u"config/tessaly.ini"_s, "[Condition]\nLang=" + QByteArray::number(langNum) + '\n');
  }

  QString document(const QString& name) const {
    const QString path = work.file(name);
    EXPECT_TRUE(QFile::copy(fixture("camera.jpg"), path));
    return path;
  }

  // Runs the command in process, with --clean and the test's config folder placed in front of the
  // given arguments.
  Ran clean(const QStringList& args, CleanWriter writer) const {
    QString error;
    const auto options = CliOptions::parse(
        QStringList{u"--clean"_s, u"--config"_s, home.file(u"config"_s)} + args, error);
    EXPECT_TRUE(options.has_value()) << error.toStdString();
    if (!options)
      return {};
    Ran ran;
    QTextStream out(&ran.out);
    QTextStream err(&ran.err);
    ran.status = CleanCommand::run(*options, out, err, documentsBy(writer));
    // Flushing moves the QTextStream buffers into ran.out and ran.err before ran is returned.
    out.flush();
    err.flush();
    return ran;
  }

  // The real program, with the environment of the test.
  Ran program(const QStringList& args) const {
    QProcess process;
    process.setWorkingDirectory(work.path());
    process.start(QStringLiteral(TESSALY_CLI),
                  QStringList{u"--config"_s, home.file(u"config"_s)} + args);
    const int status = finishedStatus(process, 120000);
    return {status, QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
  }
};

// Output that is not a JSON array gives an empty array, which then fails the size checks.
QJsonArray jsonOf(const Ran& ran) {
  return QJsonDocument::fromJson(ran.out.toUtf8()).array();
}

// The status is 1 as soon as any file is not proven clean. Each JSON object has all six keys, copy
// is empty exactly when the file is not proven, and error is empty exactly when it is.
TEST_F(CleanCli, ExitStatusAndJsonTellWhetherEveryCopyWasProvenClean) {
  const QString photo = document(u"photo.jpg"_s);
  const QString link = work.write(u"link.lnk"_s, "not cleaned");
  const struct {
    const char* name;
    QStringList paths;
    CleanWriter writer;
    int status;
    QList<bool> proven;
  } rows[] = {
      {"proven", {photo}, writePlain, 0, {true}},
      {"a shortcut beside it", {photo, link}, writePlain, 1, {true, false}},
      {"what had to go remains", {photo}, writeUnchanged, 1, {false}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const Ran ran = clean(QStringList{u"--json"_s} + row.paths, row.writer);
    EXPECT_EQ(ran.status, row.status) << ran.err.toStdString();
    const QJsonArray files = jsonOf(ran);
    ASSERT_EQ(files.size(), row.proven.size()) << ran.out.toStdString();
    for (qsizetype i = 0; i < files.size(); ++i) {
      const QJsonObject file = files.at(i).toObject();
      for (const char* key : {"original", "copy", "proven", "removed", "kept", "error"})
        EXPECT_TRUE(file.contains(QString::fromUtf8(key))) << key;
      EXPECT_EQ(file[u"original"_s].toString(), row.paths.at(i));
      EXPECT_EQ(file[u"proven"_s].toBool(), row.proven.at(i));
      EXPECT_EQ(file[u"copy"_s].toString().isEmpty(), !row.proven.at(i));
      EXPECT_EQ(file[u"error"_s].toString().isEmpty(), row.proven.at(i));
    }
    // Removes the _clean copies after each row, so every row starts with only the originals and
    // the shortcut.
    for (const QString& name : work.entries())
      if (name.contains(u"_clean"_s))
        QFile::remove(work.file(name));
  }
  const Ran shortcut = clean({u"--json"_s, link}, writePlain);
  EXPECT_EQ(jsonOf(shortcut).at(0)[u"error"_s].toString(), u"shortcuts are not cleaned"_s);
}

TEST_F(CleanCli, JsonListsTheRemovedFindingsByTheirFixedNames) {
  const QString photo = document(u"photo.jpg"_s);
  // Switches to language 0, whose texts are Japanese, to show that the JSON stays English.
  setLanguage(0);
  const Ran ran = clean({u"--json"_s, photo}, writePlain);
  ASSERT_EQ(ran.status, 0) << ran.err.toStdString();
  const QJsonObject file = jsonOf(ran).at(0).toObject();
  EXPECT_EQ(file[u"copy"_s].toString(), work.file(u"photo_clean.jpg"_s));
  QStringList categories;
  for (const QJsonValue finding : file[u"removed"_s].toArray())
    categories << finding[u"category"_s].toString();
  for (const char* category : {"property", "location", "device"})
    EXPECT_TRUE(categories.contains(QString::fromUtf8(category))) << category;
  EXPECT_FALSE(ran.out.contains(u"位置"_s)) << "JSON is English whatever the language";
}

// "Nothing else remains" only under a proven copy, in the settings' language.
TEST_F(CleanCli, TheTextSaysNothingElseRemainsOnlyWhenProven) {
  const QString photo = document(u"photo.jpg"_s);
  const struct {
    int langNum;
    const char16_t* nothingElse;
    const char16_t* removed;
  } languages[] = {{0, u"他には何も残っていません", u"削除した情報"},
                   {1, u"nothing else remains", u"Removed"}};
  for (const auto& language : languages) {
    SCOPED_TRACE(language.langNum);
    setLanguage(language.langNum);
    const Ran proven = clean({photo}, writePlain);
    EXPECT_EQ(proven.status, 0) << proven.err.toStdString();
    EXPECT_TRUE(proven.out.contains(QString::fromUtf16(language.nothingElse)))
        << proven.out.toStdString();
    EXPECT_TRUE(proven.out.contains(QString::fromUtf16(language.removed)));
    EXPECT_EQ(proven.err, QString());

    // writeUnchanged leaves everything that had to go, so the copy is discarded, the status is 1
    // and the original's name appears on the error stream.
    const Ran discarded = clean({photo}, writeUnchanged);
    EXPECT_EQ(discarded.status, 1);
    EXPECT_FALSE(discarded.out.contains(QString::fromUtf16(language.nothingElse)));
    EXPECT_TRUE(discarded.err.contains(u"photo.jpg"_s)) << discarded.err.toStdString();
  }
}

// A name that starts with "-" and is not ASCII; the copy is undone through
// the real program's --undo, into the trash, the original left alone.
TEST_F(CleanCli, ACleanCopyOfAnyNameIsJournalledAndUndoneIntoTheTrash) {
  const QString original = document(u"-表.jpg"_s);
  const QByteArray before = readAll(original);
  // Given as the shell gives it, relative to the working folder.
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(work.path()));
  // "--" ends the options, so "-表.jpg" is taken as a path and not as an option.
  const Ran ran = clean({u"--"_s, u"-表.jpg"_s}, writePlain);
  QDir::setCurrent(previous);
  ASSERT_EQ(ran.status, 0) << ran.err.toStdString();
  const QString copy = work.file(u"-表_clean.jpg"_s);
  EXPECT_TRUE(ran.out.contains(copy)) << ran.out.toStdString();
  ASSERT_TRUE(QFile::exists(copy));

  // The separate process reads the same journal, because it inherits the state folder set in
  // SetUp.
  const Ran listed = program({u"--history"_s, u"--json"_s});
  ASSERT_EQ(listed.status, 0) << listed.err.toStdString();
  const QJsonArray drops = QJsonDocument::fromJson(listed.out.toUtf8()).array();
  ASSERT_EQ(drops.size(), 1) << listed.out.toStdString();
  EXPECT_EQ(drops[0][u"steps"_s][0][u"kind"_s].toString(), u"copy"_s);
  EXPECT_EQ(drops[0][u"steps"_s][0][u"to"_s].toString(), copy);

  const Ran undone = program({u"--undo"_s});
  EXPECT_EQ(undone.status, 0) << undone.err.toStdString();
  EXPECT_FALSE(QFile::exists(copy));
  // The undone copy lands in the Trash folder under the data home. It holds plain.jpg's bytes,
  // because writePlain wrote them.
  EXPECT_EQ(readAll(home.file(u"data/Trash/files/-表_clean.jpg"_s)), readAll(fixture("plain.jpg")));
  EXPECT_EQ(readAll(original), before);
}

// From outside, with no writer involved: usage errors, and a shortcut whose
// name starts with "-", refused with the reason in the JSON.
TEST_F(CleanCli, TheProgramRefusesWhatItCannotCleanAndSaysWhy) {
  work.write(u"-表.lnk"_s, "a shortcut");
  const Ran refused = program({u"--clean"_s, u"--json"_s, u"--"_s, u"-表.lnk"_s});
  EXPECT_EQ(refused.status, 1) << refused.err.toStdString();
  const QJsonObject file = jsonOf(refused).at(0).toObject();
  EXPECT_EQ(file[u"original"_s].toString(), work.file(u"-表.lnk"_s));
  EXPECT_EQ(file[u"error"_s].toString(), u"shortcuts are not cleaned"_s);
  // The refused shortcut must leave the work folder holding only itself.
  EXPECT_EQ(work.entries(), QStringList{u"-表.lnk"_s});

  // Each of these three calls is expected to end with status 2, the status this test expects for a
  // usage error, unlike the refusal above, which exits with 1.
  EXPECT_EQ(program({u"--clean"_s}).status, 2);
  EXPECT_EQ(program({u"--clean"_s, u"--zone"_s, u"1"_s, u"-表.lnk"_s}).status, 2);
  EXPECT_EQ(program({u"--remove-notes"_s, u"--zone"_s, u"1"_s, u"-表.lnk"_s}).status, 2);
}

} // namespace
