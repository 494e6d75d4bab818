/*
 * Tests the folder backup of FileNameTrns3. With FCopy_Flg set in SetUp, dropping Data with footer
 * _bak copies the whole tree to Data_bak. The cases cover the copy-count limit, progress reports
 * and a stop asked through them, entries that cannot be copied, symbolic links, and a partial copy
 * that cannot be removed. Whenever a backup stops, no Data_bak appears and the original tree stays
 * whole.
 */
#include "FileNameTrns3.h"
#include "FileSizeLimit.h"
#include "FooterFixture.h"
#include "ImmutableFlag.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace {

// Expected when a copy goes past the limit of 10 files. With S_Mag 2 the English message names 20
// instead.
const QString LimitTenJa =
    QStringLiteral("コピーファイル数の制限値10を超えました\r\n制限値を変更してください");
// Expected when an entry of the tree cannot be copied. The backup then stops just as it does at
// the limit.
const QString CannotCopyJa =
    QStringLiteral("【注意】コピーできないファイルがあります\r\n確認してください");

// Folder backups of "Data" with "_bak": Data_bak is the backup.
class FolderCopyTest : public FooterFixture {
protected:
  void SetUp() override {
    FooterFixture::SetUp();
    // Every test here backs up, so the copy flag is on before any test body runs.
    settings.FCopy_Flg = true;
  }

  // Writes f0 to f<count-1> with content c. Data/sub is never made by hand, so tmp.write must
  // create missing folders.
  void makeFiles(const QString& folder, int count) {
    for (int i = 0; i < count; ++i)
      tmp.write(QStringLiteral("%1/f%2").arg(folder).arg(i), "c");
  }
  void backUp() { FileNameTrns3(ctx, 9, QStringLiteral("_bak"), tmp.file(QStringLiteral("Data"))); }
  // Counts every entry that is not a folder, descending into subfolders.
  int filesBelow(const QString& folder) const {
    int count = 0;
    for (const QString& name : tmp.entries(folder)) {
      const QString rel = folder + QLatin1Char('/') + name;
      count += QFileInfo(tmp.file(rel)).isDir() ? filesBelow(rel) : 1;
    }
    return count;
  }
};

TEST_F(FolderCopyTest, LimitCountsEveryFileOfTheTree) {
  struct Case {
    const char* label;
    int top;
    int inSub;
    bool kept;
  };
  // 10 files fit the limit and 11 go past it. 6 at the top plus 5 in sub also make 11, which shows
  // that files in subfolders count.
  const Case cases[] = {
      {"ten files pass", 10, 0, true},
      {"eleven files stop", 11, 0, false},
      {"files in subfolders count", 6, 5, false},
      {"empty folder", 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case starts from an empty recorder and an empty temporary folder.
    user = RecordingUserPort();
    QDir(tmp.path()).removeRecursively();
    tmp.mkdir(QStringLiteral("Data"));
    makeFiles(QStringLiteral("Data"), c.top);
    makeFiles(QStringLiteral("Data/sub"), c.inSub);
    backUp();
    // Nothing else stays beside the folder: no unfinished copy either.
    const QStringList expected =
        c.kept ? QStringList{QStringLiteral("Data"), QStringLiteral("Data_bak")}
               : QStringList{QStringLiteral("Data")};
    EXPECT_EQ(tmp.entries(), expected);
    if (c.kept) {
      EXPECT_EQ(filesBelow(QStringLiteral("Data_bak")), c.top + c.inSub);
    }
    EXPECT_EQ(user.messages, c.kept ? QStringList{} : QStringList{LimitTenJa});
    // The original tree is never touched, whether the backup was kept or stopped.
    EXPECT_EQ(filesBelow(QStringLiteral("Data")), c.top + c.inSub);
  }
}

TEST_F(FolderCopyTest, HiddenFilesCountAndProgressIsReported) {
  settings.LangNum = 1;
  // S_Mag 2 raises the limit to 20, so 19 files plus the hidden one fit exactly.
  settings.S_Mag = 2;
  makeFiles(QStringLiteral("Data"), 19);
  tmp.write(QStringLiteral("Data/.hidden"));
  backUp();
  EXPECT_EQ(filesBelow(QStringLiteral("Data_bak")), 20);
  ASSERT_EQ(user.progressReports.size(), 20);
  EXPECT_EQ(user.progressReports.last(), std::make_pair(20, 20));
  EXPECT_GE(user.pumps, 20);

  // One more hidden file makes 21, past the limit, so this backup stops.
  tmp.write(QStringLiteral("Data/.another"));
  backUp();
  EXPECT_FALSE(tmp.exists(QStringLiteral("Data_bak~01")));
  EXPECT_EQ(user.messages,
            QStringList{QStringLiteral(
                "The limit of 20 copy files has been exceeded.\r\nPlease change the limit value")});
}

TEST_F(FolderCopyTest, StopAskedThroughTheProgressEndsWithoutMessage) {
  makeFiles(QStringLiteral("Data"), 5);
  // The first report is answered true and the second false. The reports pair the count with 10
  // even though only five files exist, and the stop leaves no backup and no message.
  user.progressAnswers = {true, false};
  backUp();
  EXPECT_EQ(user.progressReports, (QList<std::pair<int, int>>{{1, 10}, {2, 10}}));
  EXPECT_FALSE(tmp.exists(QStringLiteral("Data_bak")));
  EXPECT_TRUE(user.messages.isEmpty());
  EXPECT_TRUE(user.errors.isEmpty());
}

TEST_F(FolderCopyTest, FileThatCannotBeCopiedStopsAndCleansUp) {
  makeFiles(QStringLiteral("Data"), 4);
  // Four files in Data, then the 64 KiB file and three more in sub: 8 in all.
  tmp.write(QStringLiteral("Data/sub/big"), QByteArray(64 * 1024, 'b'));
  makeFiles(QStringLiteral("Data/sub"), 3);
  {
    // While limit is alive the large file cannot be copied. Leaving the block ends the limit
    // before the later checks.
    const FileSizeLimit limit(4096);
    backUp();
  }
  EXPECT_EQ(user.messages, QStringList{CannotCopyJa});
  EXPECT_FALSE(tmp.exists(QStringLiteral("Data_bak")));
  EXPECT_EQ(filesBelow(QStringLiteral("Data")), 8);

  // A pipe has no content to copy: the same stop, and no waiting for a writer.
  user = RecordingUserPort();
  tmp.write(QStringLiteral("Data2/a"));
  ASSERT_EQ(mkfifo(tmp.file(QStringLiteral("Data2/pipe")).toLocal8Bit().constData(), 0600), 0);
  FileNameTrns3(ctx, 9, QStringLiteral("_bak"), tmp.file(QStringLiteral("Data2")));
  EXPECT_EQ(user.messages, QStringList{CannotCopyJa});
  EXPECT_FALSE(tmp.exists(QStringLiteral("Data2_bak")));

  // A name that is not UTF-8 has no faithful QString: never copied under another name.
  user = RecordingUserPort();
  tmp.write(QStringLiteral("Data3/a"));
  const QByteArray latin1Name = tmp.file(QStringLiteral("Data3")).toUtf8() + "/caf\xE9";
  ASSERT_EQ(::close(::open(latin1Name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600)), 0);
  FileNameTrns3(ctx, 9, QStringLiteral("_bak"), tmp.file(QStringLiteral("Data3")));
  EXPECT_EQ(user.messages, QStringList{CannotCopyJa});
  EXPECT_FALSE(tmp.exists(QStringLiteral("Data3_bak")));
}

TEST_F(FolderCopyTest, SymbolicLinksAreCopiedAsLinksAndNeverFollowed) {
  const TempDir outside;
  outside.write(QStringLiteral("keep.txt"), "K");
  tmp.write(QStringLiteral("Data/a.txt"), "A");
  const auto link = [this](const QString& target, const QString& name) {
    ASSERT_EQ(symlink(target.toLocal8Bit().constData(), tmp.file(name).toLocal8Bit().constData()),
              0);
  };
  // Four links: one to the parent folder, one to a folder outside tmp, one to a file outside tmp,
  // and one relative to a sibling. Each is copied with its target text unchanged.
  link(QStringLiteral(".."), QStringLiteral("Data/loop"));
  link(outside.path(), QStringLiteral("Data/out"));
  link(outside.file(QStringLiteral("keep.txt")), QStringLiteral("Data/keep"));
  link(QStringLiteral("a.txt"), QStringLiteral("Data/alias"));

  backUp();
  EXPECT_EQ(listing(QStringLiteral("Data_bak")),
            (QStringList{QStringLiteral("a.txt:A"), QStringLiteral("alias->a.txt"),
                         QStringLiteral("keep->") + outside.file(QStringLiteral("keep.txt")),
                         QStringLiteral("loop->.."), QStringLiteral("out->") + outside.path()}));
  EXPECT_TRUE(user.messages.isEmpty());

  // A stopped copy is deleted without touching what its links point to.
  makeFiles(QStringLiteral("Data"), 8);
  // a.txt and the eight new files make 9, yet the limit message comes, so the four links count
  // too. The stopped copy is removed without deleting through its links, and Data_bak keeps its 5
  // entries.
  backUp();
  EXPECT_EQ(user.messages, QStringList{LimitTenJa});
  EXPECT_FALSE(tmp.exists(QStringLiteral("Data_bak~01")));
  EXPECT_EQ(outside.read(QStringLiteral("keep.txt")), "K");
  EXPECT_EQ(tmp.read(QStringLiteral("Data/a.txt")), "A");
  EXPECT_EQ(listing(QStringLiteral("Data_bak")).size(), 5);
}

// Keeps a file of a tree from being removed: root past the immutable flag;
// any other user through a folder it may not write. Undone by the returned
// function.
std::function<void()> pinAgainstRemoval(const QString& file, std::string& failure) {
  // When the file cannot be pinned, returns an empty function with failure set, which the caller
  // asserts on.
  if (::geteuid() != 0) {
    const QByteArray folder = QFileInfo(file).absolutePath().toLocal8Bit();
    if (::chmod(folder.constData(), 0555) == 0)
      return [folder] { ::chmod(folder.constData(), 0755); };
    failure = "cannot make the folder read-only";
    return {};
  }
  if (setImmutable(file, true))
    return [file] { setImmutable(file, false); };
  failure = "as root a file is pinned by the immutable flag, which this file system lacks "
            "(use ext4, xfs or btrfs)";
  return {};
}

TEST_F(FolderCopyTest, PartialBackupThatCannotBeDeletedIsReported) {
  makeFiles(QStringLiteral("Data"), 11);
  // The limit message comes before the clean-up: pin one copied file then.
  class PinningUser : public RecordingUserPort {
  public:
    const TempDir* tmp = nullptr;
    QString pinned;
    std::function<void()> unpin;
    std::string failure;
    void message(const QString& text) override {
      RecordingUserPort::message(text);
      // The unfinished copy sits beside Data under a name containing .unfinished-backup-. Pinning
      // f0 inside it makes the removal after this message fail.
      const QStringList names = tmp->entries().filter(QStringLiteral(".unfinished-backup-"));
      if (names.size() != 1) {
        failure = "no single unfinished copy beside the folder";
        return;
      }
      pinned = names.first() + QStringLiteral("/f0");
      unpin = pinAgainstRemoval(tmp->file(pinned), failure);
    }
  } pinning;
  pinning.tmp = &tmp;
  // Same settings, property port and clock as ctx, but with the pinning user port.
  const NamingContext pinCtx{settings, pinning, property, ctx.clock};
  FileNameTrns3(pinCtx, 9, QStringLiteral("_bak"), tmp.file(QStringLiteral("Data")));
  ASSERT_TRUE(pinning.unpin) << pinning.failure;
  // Unpinned at once, so the leftover folder is removable again whatever the checks find.
  pinning.unpin();
  EXPECT_EQ(pinning.messages, QStringList{LimitTenJa});
  EXPECT_EQ(pinning.errors, QStringList{QStringLiteral("フォルダーが残されています")});
  // What stays is still marked unfinished: it never carries the backup's name.
  EXPECT_TRUE(tmp.exists(pinning.pinned));
  // Only Data and the pinned leftover remain.
  EXPECT_EQ(tmp.entries().size(), 2);
  EXPECT_FALSE(tmp.exists(QStringLiteral("Data_bak")));
}

} // namespace
