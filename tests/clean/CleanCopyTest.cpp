// The clean copy's core with writers of the test's own on real files: how
// the copy is named, published and proved, and that the original is only
// ever read.
#include "CleanCopy.h"
#include "CleanProof.h"
#include "ImmutableFlag.h"
#include "QtPrinters.h"
#include "RecordingDropRecorder.h"
#include "TempDir.h"
#include "TestWriters.h"
#include "findings/InspectFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Keeps everything and says so for every place.
WriterOutcome writeUnchangedKeepingAll(const QString& source, const QString& target,
                                       const CleanOptions& options) {
  writeUnchanged(source, target, options);
  QStringList places;
  for (const Finding& finding : inspectFile(source).findings)
    places << finding.where;
  return {{}, places};
}

// Keeps everything on purpose but the position, which it forgets to remove.
WriterOutcome writeUnchangedForgettingThePosition(const QString& source, const QString& target,
                                                  const CleanOptions& options) {
  WriterOutcome outcome = writeUnchangedKeepingAll(source, target, options);
  outcome.keptOnPurpose.removeAll(QStringLiteral("Exif.GPSInfo"));
  return outcome;
}

// Another program takes the copy's first name while it is written.
WriterOutcome writePlainWhileNameIsTaken(const QString& source, const QString& target,
                                         const CleanOptions& options) {
  writeAll(QFileInfo(source).path() + QStringLiteral("/photo_clean.jpg"), "taken meanwhile");
  return writePlain(source, target, options);
}

// --- the original --------------------------------------------------------------

// Everything said about a file that a write or a change of its mode would show.
struct Snapshot {
  QByteArray content;
  QDateTime modified;
  QFile::Permissions permissions;

  static Snapshot of(const QString& path) {
    const QFileInfo info(path);
    return {readAll(path), info.lastModified(), info.permissions()};
  }
  bool operator==(const Snapshot&) const = default;
};

// Tells whether a file was opened for writing, changed or had its mode
// changed while the watch lasted.
class WriteWatch {
public:
  explicit WriteWatch(const QString& path)
      : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    watch_ = ::inotify_add_watch(fd_, QFile::encodeName(path).constData(),
                                 IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB);
  }
  ~WriteWatch() { ::close(fd_); }
  bool watching() const { return fd_ >= 0 && watch_ >= 0; }
  bool sawWrite() const {
    char buffer[4096];
    return ::read(fd_, buffer, sizeof buffer) > 0;
  }

private:
  int fd_;
  int watch_ = -1;
};

class CleanCopyTest : public testing::Test {
protected:
  TempDir folder;
  QString original;

  void SetUp() override {
    original = folder.file(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(QFile::copy(fixture("picture/camera.jpg"), original));
    ASSERT_TRUE(
        QFile::setPermissions(original, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
  }

  CleanOutcome clean(CleanWriter writer, const CleanOptions& options = {}) {
    return makeCleanCopyWith({original, options, QStringLiteral("_clean")}, writer,
                             DropRecorder::none());
  }
};

QStringList categoriesOf(const QList<Finding>& findings) {
  QStringList names;
  for (const Finding& finding : findings)
    names << categoryName(finding.category);
  names.removeDuplicates();
  return names;
}

TEST_F(CleanCopyTest, AProvenCopyStandsBesideTheOriginalWithWhatWasRemoved) {
  const Snapshot before = Snapshot::of(original);
  const WriteWatch watch(original);
  ASSERT_TRUE(watch.watching());
  RecordingDropRecorder recorder(folder.path());
  const CleanOutcome outcome =
      makeCleanCopyWith({original, {}, QStringLiteral("_clean")}, writePlain, recorder);
  ASSERT_TRUE(outcome.proven()) << outcome.error.en.toStdString();
  EXPECT_EQ(outcome.copy, folder.file(QStringLiteral("photo_clean.jpg")));
  EXPECT_EQ(readAll(outcome.copy), readAll(fixture("picture/plain.jpg")));
  EXPECT_EQ(QFileInfo(outcome.copy).permissions(), before.permissions);
  EXPECT_TRUE(outcome.kept.isEmpty());
  const QStringList removed = categoriesOf(outcome.removed);
  for (const char* category : {"property", "location", "device", "thumbnail"})
    EXPECT_TRUE(removed.contains(QString::fromUtf8(category))) << category;
  EXPECT_EQ(recorder.events, QStringList{QStringLiteral("copy photo.jpg → photo_clean.jpg")});
  EXPECT_EQ(folder.entries(),
            (QStringList{QStringLiteral("photo.jpg"), QStringLiteral("photo_clean.jpg")}));
  EXPECT_FALSE(watch.sawWrite()) << "the original was opened for writing or changed";
  EXPECT_EQ(Snapshot::of(original), before);
}

// Whatever goes wrong, no copy is left, not even a hidden one, and the
// original stays as it was.
TEST_F(CleanCopyTest, ACopyThatIsNotProvenCleanIsNeitherPublishedNorLeftBehind) {
  const struct {
    const char* name;
    CleanWriter writer;
    CleanOptions options;
    const char* told; // part of the English reason
  } rows[] = {
      {"the writer fails", writeNothingAndFail, {}, "the package is damaged"},
      {"position and camera remain", writeUnchanged, {}, "it still held location (Exif.GPSInfo)"},
      {"the copy cannot be read", writeGarbage, {}, "unreadable"},
      {"kept on purpose, all but one place",
       writeUnchangedForgettingThePosition,
       {},
       "it still held location (Exif.GPSInfo)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const Snapshot before = Snapshot::of(original);
    const CleanOutcome outcome = clean(row.writer, row.options);
    EXPECT_FALSE(outcome.proven());
    EXPECT_TRUE(outcome.copy.isEmpty());
    EXPECT_TRUE(outcome.error.en.contains(QString::fromUtf8(row.told)))
        << outcome.error.en.toStdString();
    EXPECT_FALSE(outcome.error.ja.isEmpty());
    EXPECT_EQ(folder.entries(), QStringList{QStringLiteral("photo.jpg")});
    EXPECT_EQ(Snapshot::of(original), before);
  }
}

// A name that is only an extension keeps it on the copy, so that the copy
// is inspected as what it is.
TEST_F(CleanCopyTest, ANameThatIsOnlyAnExtensionIsProvedLikeAnyOther) {
  const QString bare = folder.file(QStringLiteral(".jpg"));
  ASSERT_TRUE(QFile::copy(original, bare));
  const CleanOutcome kept =
      makeCleanCopyWith({bare, {}, QStringLiteral("_clean")}, writeUnchanged, DropRecorder::none());
  EXPECT_FALSE(kept.proven());
  EXPECT_TRUE(kept.error.en.contains(u"it still held")) << kept.error.en.toStdString();
  const CleanOutcome clean =
      makeCleanCopyWith({bare, {}, QStringLiteral("_clean")}, writePlain, DropRecorder::none());
  ASSERT_TRUE(clean.proven()) << clean.error.en.toStdString();
  EXPECT_EQ(clean.copy, folder.file(QStringLiteral("_clean.jpg")));
}

TEST_F(CleanCopyTest, WhatTheWriterKeepsOnPurposeIsAcceptedAndListedAsKept) {
  const CleanOutcome outcome = clean(writeUnchangedKeepingAll);
  ASSERT_TRUE(outcome.proven()) << outcome.error.en.toStdString();
  EXPECT_TRUE(outcome.removed.isEmpty());
  EXPECT_EQ(outcome.kept.size(), inspectFile(original).findings.size());
  EXPECT_EQ(readAll(outcome.copy), readAll(original));
}

TEST_F(CleanCopyTest, ATakenNameGetsTheNextNumberAndIsNeverReplaced) {
  folder.write(QStringLiteral("photo_clean.jpg"), "mine");
  folder.write(QStringLiteral("photo_clean~01.jpg"), "mine too");
  const CleanOutcome first = clean(writePlain);
  ASSERT_TRUE(first.proven()) << first.error.en.toStdString();
  EXPECT_EQ(first.copy, folder.file(QStringLiteral("photo_clean~02.jpg")));
  EXPECT_EQ(folder.read(QStringLiteral("photo_clean.jpg")), "mine");
  EXPECT_EQ(folder.read(QStringLiteral("photo_clean~01.jpg")), "mine too");

  // Taken between the look and the publish: the system call refuses it.
  QFile::remove(folder.file(QStringLiteral("photo_clean.jpg")));
  const CleanOutcome raced = clean(writePlainWhileNameIsTaken);
  ASSERT_TRUE(raced.proven()) << raced.error.en.toStdString();
  EXPECT_EQ(raced.copy, folder.file(QStringLiteral("photo_clean~03.jpg")));
  EXPECT_EQ(folder.read(QStringLiteral("photo_clean.jpg")), "taken meanwhile");
}

TEST_F(CleanCopyTest, FilesThatAreNotCleanedAreRefusedBeforeAnythingIsWritten) {
  static bool written = false;
  const CleanWriter noticing = [](const QString& s, const QString& t, const CleanOptions& o) {
    written = true;
    return writePlain(s, t, o);
  };
  const QString signedPdf = folder.file(QStringLiteral("signed.pdf"));
  ASSERT_TRUE(QFile::copy(fixture("pdf/features.pdf"), signedPdf));
  folder.mkdir(QStringLiteral("folder.docx"));
  // 254 bytes; with the suffix 260.
  const QString longName = QString(83, QChar(u'資')) + QStringLiteral(".docx");
  folder.write(longName, readAll(original));
  const struct {
    const char* name;
    QString path;
    QString suffix;
    const char* told;
  } rows[] = {
      {"signed PDF", signedPdf, QStringLiteral("_clean"), "signed"},
      {"folder", folder.file(QStringLiteral("folder.docx")), QStringLiteral("_clean"), "folder"},
      {"missing", folder.file(QStringLiteral("gone.docx")), QStringLiteral("_clean"), "No such"},
      {"suffix with a slash", original, QStringLiteral("/../x"), "not valid"},
      {"name past the limit", folder.file(longName), QStringLiteral("_clean"), "too long"},
  };
  const QStringList entries = folder.entries();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    written = false;
    const CleanOutcome outcome =
        makeCleanCopyWith({row.path, {}, row.suffix}, noticing, DropRecorder::none());
    EXPECT_TRUE(outcome.copy.isEmpty());
    EXPECT_TRUE(outcome.error.en.contains(QString::fromUtf8(row.told)))
        << outcome.error.en.toStdString();
    EXPECT_FALSE(written);
    EXPECT_EQ(folder.entries(), entries);
  }
  // Confirmed, the signed file is written (and proved like any other).
  CleanOptions force;
  force.force = true;
  const CleanOutcome forced = makeCleanCopyWith({signedPdf, force, QStringLiteral("_clean")},
                                                noticing, DropRecorder::none());
  EXPECT_TRUE(written);
  EXPECT_FALSE(forced.error.en.contains(u"signed")) << forced.error.en.toStdString();
}

// A batch longer than one round of durable copies: each file is told in
// the order given, the same file given again numbers its copy after the
// first, a copy not proven is neither named nor left behind, and what cannot
// be cleaned is refused in its place.
TEST_F(CleanCopyTest, ABatchTellsAndNamesEachCopyInTheOrderGiven) {
  const QString unchanged = folder.file(QStringLiteral("kept.jpg"));
  ASSERT_TRUE(QFile::copy(original, unchanged));
  const QString shortcut = folder.write(QStringLiteral("link.lnk"));
  QList<CleanRequest> requests;
  QStringList expected;
  for (int i = 0; i < CleanBatchSize; ++i) {
    const QString name = QStringLiteral("p%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
    ASSERT_TRUE(QFile::copy(original, folder.file(name)));
    requests.append({folder.file(name), {}, QStringLiteral("_clean")});
    expected << QStringLiteral("p%1_clean.jpg").arg(i, 2, 10, QLatin1Char('0'));
  }
  for (const QString& path : {original, unchanged, shortcut, original})
    requests.append({path, {}, QStringLiteral("_clean")});
  expected << QStringLiteral("photo_clean.jpg") << QString() << QString()
           << QStringLiteral("photo_clean~01.jpg");
  const auto writers = [&unchanged](const QString& path) {
    if (path == unchanged)
      return WriterChoice{writeUnchanged, {}};
    return path.endsWith(QStringLiteral(".lnk")) ? cleanWriterFor(path)
                                                 : WriterChoice{writePlain, {}};
  };
  RecordingDropRecorder recorder(folder.path());
  QStringList told;
  QStringList copies;
  makeCleanCopies(requests, writers, recorder, [&](const CleanOutcome& outcome) {
    told << outcome.original;
    copies << (outcome.copy.isEmpty() ? QString() : QFileInfo(outcome.copy).fileName());
    EXPECT_EQ(outcome.proven(), !outcome.copy.isEmpty()) << outcome.error.en.toStdString();
  });
  QStringList asked;
  for (const CleanRequest& request : requests)
    asked << request.path;
  EXPECT_EQ(told, asked);
  EXPECT_EQ(copies, expected);
  QStringList recorded;
  for (qsizetype i = 0; i < requests.size(); ++i)
    if (!expected.at(i).isEmpty())
      recorded << QStringLiteral("copy ") + QFileInfo(requests.at(i).path).fileName() +
                      QStringLiteral(" → ") + expected.at(i);
  EXPECT_EQ(recorder.events, recorded);
  for (const QString& entry : folder.entries())
    EXPECT_FALSE(entry.startsWith(u'.')) << entry.toStdString();
}

// Where no thread can be had (a limit on processes), a batch flushes each
// copy itself instead of ending the program.
TEST_F(CleanCopyTest, ABatchWithoutThreadsStillMakesItsCopies) {
  ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                       QFile::ExeOwner | QFile::ReadOther |
                                                       QFile::WriteOther | QFile::ExeOther));
  ASSERT_TRUE(QFile::setPermissions(original, QFile::ReadOwner | QFile::ReadOther));
  const pid_t child = ::fork();
  if (child == 0) {
    // Root is not held to the limit: the child becomes an ordinary user.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
      ::_exit(100);
    const rlimit one{1, 1};
    if (::setrlimit(RLIMIT_NPROC, &one) != 0)
      ::_exit(101);
    int proven = 0;
    // Nothing may leave the child but its status.
    try {
      makeCleanCopies(
          {{original, {}, QStringLiteral("_clean")}},
          [](const QString&) {
            return WriterChoice{writePlain, {}};
          },
          DropRecorder::none(),
          [&proven](const CleanOutcome& outcome) { proven += outcome.proven() ? 1 : 0; });
    } catch (...) {
      ::_exit(102);
    }
    ::_exit(proven == 1 ? 0 : 1);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(readAll(folder.file(QStringLiteral("photo_clean.jpg"))),
            readAll(fixture("picture/plain.jpg")));
}

TEST(CleanCopyKinds, ShortcutsAndUnknownKindsAreNotCleaned) {
  TempDir folder;
  const struct {
    const char* file;
    const char* told;
  } rows[] = {{"link.lnk", "shortcuts are not cleaned"},
              {"notes.txt", "this kind of file is not cleaned"},
              {"noextension", "this kind of file is not cleaned"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.file);
    const QString path = folder.write(QString::fromUtf8(row.file), "content");
    const CleanOutcome outcome = makeCleanCopy({path, {}, QStringLiteral("_clean")});
    EXPECT_EQ(outcome.error.en, QString::fromUtf8(row.told));
    EXPECT_FALSE(outcome.error.ja.isEmpty());
    EXPECT_TRUE(outcome.copy.isEmpty());
  }
  EXPECT_EQ(folder.entries().size(), 3);
}

// A folder no one may change (for root, by the immutable flag): the copy
// cannot be written, the user is told why, and nothing changes.
TEST_F(CleanCopyTest, AFolderThatCannotBeChangedGetsNoCopy) {
  const bool byFlag = ::geteuid() == 0;
  const bool locked =
      byFlag ? setImmutable(folder.path(), true)
             : QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
  ASSERT_TRUE(locked) << "the folder could not be made unchangeable";
  const CleanOutcome outcome = clean(writePlain);
  if (byFlag)
    setImmutable(folder.path(), false);
  else
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_TRUE(outcome.copy.isEmpty());
  EXPECT_TRUE(outcome.error.en.startsWith(u"the clean copy could not be written: "))
      << outcome.error.en.toStdString();
  EXPECT_EQ(folder.entries(), QStringList{QStringLiteral("photo.jpg")});
}

// What the proof accepts in a copy, by category and options.
TEST(CleanProof, KeepsOnlyWhatMayStay) {
  using C = FindingCategory;
  const auto finding = [](C category, const char* where) {
    Finding f;
    f.category = category;
    f.what = {QStringLiteral("何か"), QStringLiteral("something")};
    f.value = QStringLiteral("v");
    f.where = QString::fromUtf8(where);
    return f;
  };
  CleanOptions hidden;
  hidden.removeHidden = true;
  const struct {
    const char* name;
    Finding found;
    CleanOptions options;
    bool pdf;
    QStringList onPurpose;
    bool stays;
  } rows[] = {
      {"hidden sheet by default", finding(C::Hidden, "xl/workbook.xml"), {}, false, {}, true},
      {"hidden sheet when asked", finding(C::Hidden, "xl/workbook.xml"), hidden, false, {}, false},
      {"comment", finding(C::Comment, "word/comments.xml"), {}, false, {}, false},
      {"comment kept on purpose",
       finding(C::Comment, "word/comments.xml"),
       {},
       false,
       {QStringLiteral("word/comments.xml")},
       true},
      {"another place kept on purpose",
       finding(C::Comment, "word/comments.xml"),
       {},
       false,
       {QStringLiteral("word/document.xml")},
       false},
      {"office macro by default", finding(C::Macro, "word/vbaProject.bin"), {}, false, {}, true},
      {"PDF script by default", finding(C::Macro, "object 7"), {}, true, {}, false},
      {"form values", finding(C::Form, "object 9"), {}, true, {}, true},
      {"unreadable, even on purpose", finding(C::Unreadable, ""), {}, false, {QString()}, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const CleanProof proof = proveClean({}, {row.found}, row.options, row.onPurpose, row.pdf);
    EXPECT_EQ(proof.clean(), row.stays);
    EXPECT_EQ(proof.kept.size(), row.stays ? 1 : 0);
  }
}

TEST(CleanProof, AFindingFoundAgainWithAnotherCountIsNotRemoved) {
  Finding comments;
  comments.category = FindingCategory::Comment;
  comments.what = {QStringLiteral("コメント"), QStringLiteral("Comments")};
  comments.value = QStringLiteral("Alice");
  comments.where = QStringLiteral("word/comments.xml");
  comments.count = 3;
  Finding fewer = comments;
  fewer.count = 1;
  Finding other = comments;
  other.value = QStringLiteral("Bob");
  const CleanProof proof = proveClean({comments, other}, {fewer}, CleanOptions{},
                                      {QStringLiteral("word/comments.xml")}, false);
  ASSERT_EQ(proof.removed.size(), 1);
  EXPECT_EQ(proof.removed.at(0).value, QStringLiteral("Bob"));
}

} // namespace
