/*
 * Checks the platform file operations against a real temporary folder: renames and copies that
 * never replace, a copy that replaces, removal, listing, folder creation, atomic and no-replace
 * writes, file times and identities. The two rename and three copy functions sit in name tables,
 * so each case runs once per variant and SCOPED_TRACE names the one that failed. The fixture gives
 * every test its own root with helpers to write, read and list files. describe takes a sorted
 * snapshot of a whole tree, so a failed call can be shown to have changed nothing at all. Links
 * are checked through symlink_status throughout, so a dangling link still counts as present.
 */
#include "FileOps.h"
#include "AsOrdinaryUser.h"
#include "FileSizeLimit.h"
#include "NoReplaceRename.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;
using namespace platform;

namespace {

class FileOpsTest : public ::testing::Test {
protected:
  // tmp is declared before root, so it already exists when root is built from its path.
  TempDir tmp;
  fs::path root = fs::path(tmp.path().toStdString());

  fs::path at(const std::string& name) const { return root / name; }

  fs::path write(const std::string& name, const std::string& content) const {
    const fs::path path = at(name);
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  std::string read(const std::string& name) const { return readPath(at(name)); }
  static std::string readPath(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }
  // Sorted, because the order of directory_iterator is unspecified; an empty sub lists the root
  // itself.
  std::vector<std::string> names(const std::string& sub = {}) const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(sub.empty() ? root : at(sub)))
      out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
};

using Names = std::vector<std::string>;

using RenameFn = std::function<Result(const fs::path&, const fs::path&)>;
using CopyFn = std::function<Result(const fs::path&, const fs::path&)>;

struct NamedRename {
  const char* name;
  RenameFn rename;
};
const NamedRename kRenames[] = {{"renameat2", renameNoReplace},
                                {"linkOrClaimFallback", renameByLinkOrClaim}};

struct NamedCopy {
  const char* name;
  CopyFn copy;
};
const NamedCopy kNoReplaceCopies[] = {{"copyNoReplace", copyNoReplace},
                                      {"namedTemporaryFallback", copyNoReplaceByRename}};
const NamedCopy kCopies[] = {{"copyNoReplace", copyNoReplace},
                             {"namedTemporaryFallback", copyNoReplaceByRename},
                             {"copyReplace", copyReplace}};

// Every entry below the folder, sorted: "name=content" for a file, "name/"
// for a folder, "name->text" for a link; a file with more than one name
// shows how many it has. Links are never followed.
void describeInto(const fs::path& folder, const std::string& prefix,
                  std::vector<std::string>& out) {
  // symlink_status does not follow links, so a link is printed with its text and recursion only
  // enters real folders.
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string rel = prefix + e.path().filename().string();
    const fs::file_status st = e.symlink_status();
    if (fs::is_symlink(st)) {
      out.push_back(rel + "->" + fs::read_symlink(e.path()).string());
    } else if (fs::is_directory(st)) {
      out.push_back(rel + "/");
      describeInto(e.path(), rel + "/", out);
    } else {
      std::ifstream in(e.path(), std::ios::binary);
      std::ostringstream all;
      all << in.rdbuf();
      out.push_back(rel + "=" + all.str());
      // A hard-linked file shows its count, for example "report.docx=content (2 names)", which
      // tells it apart from an unlinked copy.
      if (e.hard_link_count() > 1)
        out.back() += " (" + std::to_string(e.hard_link_count()) + " names)";
    }
  }
}

std::vector<std::string> describe(const fs::path& folder) {
  std::vector<std::string> out;
  describeInto(folder, {}, out);
  std::sort(out.begin(), out.end());
  return out;
}

} // namespace

TEST_F(FileOpsTest, RenameMovesFilesFoldersAndLinks) {
  // Each variant gets a fresh folder. The link's relative text must survive the move unchanged,
  // since a rename moves the entry and does not rewrite it.
  for (const auto& [label, rename] : kRenames) {
    SCOPED_TRACE(label);
    TempDir fresh;
    const fs::path dir(fresh.path().toStdString());
    std::ofstream(dir / "a.txt") << "A";
    fs::create_directory(dir / "folder");
    std::ofstream(dir / "folder" / "inner.txt") << "I";
    fs::create_symlink("a-new.txt", dir / "link");

    ASSERT_TRUE(rename(dir / "a.txt", dir / "a-new.txt").ok());
    ASSERT_TRUE(rename(dir / "folder", dir / "folder-new").ok());
    ASSERT_TRUE(rename(dir / "link", dir / "link-new").ok());

    EXPECT_EQ(readPath(dir / "a-new.txt"), "A");
    EXPECT_EQ(readPath(dir / "folder-new" / "inner.txt"), "I");
    EXPECT_EQ(fs::read_symlink(dir / "link-new"), "a-new.txt");
    // symlink_status is used so that a dangling link left behind would still count as present.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "a.txt")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "folder")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "link")));
  }
}

TEST_F(FileOpsTest, RenameNeverReplacesWhateverStandsAtTheTarget) {
  struct Case {
    const char* name;
    bool sourceIsFolder;
    bool targetIsFolder;
  };
  // The last case matters because a plain POSIX rename may replace an empty folder; a no-replace
  // rename must refuse it too.
  const Case cases[] = {{"file onto file", false, false},
                        {"file onto folder", false, true},
                        {"folder onto file", true, false},
                        {"folder onto empty folder", true, true}};
  for (const auto& [label, rename] : kRenames) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(label) + ": " + c.name);
      TempDir fresh;
      const fs::path dir(fresh.path().toStdString());
      const fs::path from = dir / "from", to = dir / "to";
      if (c.sourceIsFolder) {
        fs::create_directory(from);
        std::ofstream(from / "mark") << "source";
      } else {
        std::ofstream(from) << "source";
      }
      if (c.targetIsFolder)
        fs::create_directory(to);
      else
        std::ofstream(to) << "target";

      const Result r = rename(from, to);
      EXPECT_FALSE(r.ok());
      EXPECT_EQ(readPath(c.sourceIsFolder ? from / "mark" : from), "source");
      if (c.targetIsFolder)
        EXPECT_TRUE(fs::is_empty(to));
      else
        EXPECT_EQ(readPath(to), "target");
    }
  }
}

TEST_F(FileOpsTest, RenameOfMissingSourceReportsTheSystemError) {
  // ENOENT from the system arrives as std::errc::no_such_file_or_directory, for both variants.
  EXPECT_EQ(renameNoReplace(at("missing"), at("to")).error, std::errc::no_such_file_or_directory);
  EXPECT_EQ(renameByLinkOrClaim(at("missing"), at("to")).error,
            std::errc::no_such_file_or_directory);
}

TEST_F(FileOpsTest, CopiesKeepContentModeAndTimes) {
  const std::string content(300 * 1024, 'q');
  const fs::path src = write("src.bin", content);
  // utimensat takes the access time first and the modification time second, so only times[1] is
  // expected on the copy.
  const timespec times[2] = {{1000000000, 123456789}, {1200000000, 987654321}};
  write("old.bin", "old");
  // With umask 022, a 0666 file created plainly would end as 0644, so a copy that keeps 0666 must
  // set the mode after creating the file.
  const mode_t savedMask = ::umask(022);

  // 0666: bits the umask takes at creation; 04755: a set-user bit the writes would clear.
  for (const mode_t mode : {mode_t(0640), mode_t(0666), mode_t(04755), mode_t(0400)}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(::chmod(src.c_str(), mode), 0);
    ASSERT_EQ(::utimensat(AT_FDCWD, src.c_str(), times, 0), 0);
    for (const auto& [label, copy] : kCopies) {
      SCOPED_TRACE(label);
      const std::string target = std::string("copy-") + label;
      // Mode 0400 means the source is read-only, yet the copy must still write its content.
      ASSERT_TRUE(copy(src, at(target)).ok());
      struct stat st {};
      ASSERT_EQ(::stat(at(target).c_str(), &st), 0);
      EXPECT_EQ(read(target), content);
      EXPECT_EQ(st.st_mode & 07777, mode);
      EXPECT_EQ(st.st_mtim.tv_sec, times[1].tv_sec);
      EXPECT_EQ(st.st_mtim.tv_nsec, times[1].tv_nsec);
      // The target is removed each round so the no-replace variants do not hit file_exists on the
      // next mode.
      fs::remove(at(target));
    }
  }
  ::umask(savedMask);
  ASSERT_TRUE(copyReplace(src, at("old.bin")).ok());
  EXPECT_EQ(read("old.bin"), content);
  // Only the two real files remain, so no temporary file was left by any copy.
  EXPECT_EQ(names(), (Names{"old.bin", "src.bin"}));
}

TEST_F(FileOpsTest, CopyNeverReplacingLeavesAnExistingTargetAlone) {
  write("src", "new");
  write("file", "old");
  fs::create_symlink("elsewhere", at("dangling"));

  for (const auto& [label, copy] : kNoReplaceCopies) {
    SCOPED_TRACE(label);
    EXPECT_EQ(copy(at("src"), at("file")).error, std::errc::file_exists);
    // A dangling link counts as taken, and no file called elsewhere may appear through it.
    EXPECT_EQ(copy(at("src"), at("dangling")).error, std::errc::file_exists);
  }

  EXPECT_EQ(read("file"), "old");
  EXPECT_FALSE(fs::exists(at("elsewhere"))); // the link was not written through
  EXPECT_EQ(names(), (Names{"dangling", "file", "src"}));
}

TEST_F(FileOpsTest, FailedCopiesLeaveTheOldTargetAndNoPartialFile) {
  const std::string big(256 * 1024, 'b');
  write("big", big);
  write("target", "old");
  {
    // The limit applies only inside this block; copies of 256 KiB past 4096 bytes fail with
    // file_too_large.
    FileSizeLimit limit(4096);
    EXPECT_EQ(copyReplace(at("big"), at("target")).error, std::errc::file_too_large);
    for (const auto& [label, copy] : kNoReplaceCopies)
      EXPECT_EQ(copy(at("big"), at("fresh")).error, std::errc::file_too_large) << label;
  }
  EXPECT_EQ(read("target"), "old");
  // Neither fresh nor any temporary file remains, and the old target keeps its content.
  EXPECT_EQ(names(), (Names{"big", "target"}));
}

TEST_F(FileOpsTest, CopyRefusesSourcesThatAreNoRegularFile) {
  write("target", "old");
  ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0600), 0);
  fs::create_directory(at("folder"));

  for (const auto& [label, copy] : kCopies) {
    SCOPED_TRACE(label);
    EXPECT_FALSE(copy(at("fifo"), at("target")).ok()); // must not block on the FIFO
    EXPECT_FALSE(copy(at("folder"), at("target")).ok());
    // For the two no-replace variants the existing target alone makes these calls fail, so only
    // copyReplace shows the source check.
    EXPECT_FALSE(copy(at("missing"), at("target")).ok());
    EXPECT_FALSE(copy(at("target"), at("no-such-folder/copy")).ok());
  }
  EXPECT_EQ(read("target"), "old");
  EXPECT_EQ(names(), (Names{"fifo", "folder", "target"}));
}

TEST_F(FileOpsTest, LinksAreCopiedAsLinksNeverFollowed) {
  write("real.txt", "real");
  fs::create_symlink("real.txt", at("link"));
  fs::create_symlink("nowhere/at/all", at("dangling"));
  write("replaced", "old");

  for (const auto& [label, copy] : kCopies) {
    SCOPED_TRACE(label);
    const std::string suffix = std::string("-") + label;
    // The copied link keeps its exact relative text, even when it leads nowhere.
    ASSERT_TRUE(copy(at("link"), at("link" + suffix)).ok());
    ASSERT_TRUE(copy(at("dangling"), at("dangling" + suffix)).ok());
    EXPECT_EQ(fs::read_symlink(at("link" + suffix)), "real.txt");
    EXPECT_EQ(fs::read_symlink(at("dangling" + suffix)), "nowhere/at/all");
  }
  // Replacing a regular file with a link turns the target into a link, and the file the link
  // points to is left unchanged.
  ASSERT_TRUE(copyReplace(at("link"), at("replaced")).ok());
  EXPECT_TRUE(fs::is_symlink(at("replaced")));
  EXPECT_EQ(read("real.txt"), "real");
}

TEST_F(FileOpsTest, ReplaceNeverRemovesWhatItsSourceResolvesTo) {
  struct Case {
    const char* name;
    // Each case leaves the source resolving to the same file as the target, by a relative,
    // absolute or chained link, a link standing at the target, a hard link, or a linked folder.
    std::function<void(const fs::path& dir)> make; // report.docx exists already
    const char* source;
    const char* target = "report.docx";
  };
  const Case cases[] = {
      {"link to the target",
       [](const fs::path& dir) { fs::create_symlink("report.docx", dir / "report_231215.docx"); },
       "report_231215.docx"},
      {"absolute link",
       [](const fs::path& dir) {
         fs::create_symlink(dir / "report.docx", dir / "report_231215.docx");
       },
       "report_231215.docx"},
      {"chain of links",
       [](const fs::path& dir) {
         fs::create_symlink("middle", dir / "report_231215.docx");
         fs::create_symlink("report.docx", dir / "middle");
       },
       "report_231215.docx"},
      {"target is a link on the way",
       [](const fs::path& dir) {
         fs::rename(dir / "report.docx", dir / "real.docx");
         fs::create_symlink("real.docx", dir / "report.docx");
         fs::create_symlink("report.docx", dir / "report_231215.docx");
       },
       "report_231215.docx"},
      {"hard link",
       [](const fs::path& dir) { fs::create_hard_link(dir / "report.docx", dir / "second.docx"); },
       "second.docx"},
      {"link through a linked folder",
       [](const fs::path& dir) {
         fs::create_directory(dir / "real");
         fs::rename(dir / "report.docx", dir / "real" / "report.docx");
         fs::create_directory_symlink("real", dir / "alias");
         // alias points to real, so this link resolves to real/report.docx, the target of this
         // case.
         fs::create_symlink("../alias/report.docx", dir / "real" / "report_231215.docx");
       },
       "real/report_231215.docx", "real/report.docx"},
      {"target named through a linked folder",
       [](const fs::path& dir) {
         // here points to the folder itself, so here/report.docx names report.docx.
         fs::create_directory_symlink(".", dir / "here");
         fs::create_symlink("report.docx", dir / "report_231215.docx");
       },
       "report_231215.docx", "here/report.docx"},
      {"the same path", [](const fs::path&) {}, "report.docx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir fresh;
    const fs::path dir(fresh.path().toStdString());
    std::ofstream(dir / "report.docx") << "content";
    c.make(dir);
    const std::vector<std::string> before = describe(dir);

    // copyReplace must refuse with invalid_argument, and the snapshot must match the one taken
    // before the call.
    EXPECT_EQ(copyReplace(dir / c.source, dir / c.target).error, std::errc::invalid_argument);
    EXPECT_EQ(describe(dir), before);
  }
}

TEST_F(FileOpsTest, ReplaceOverALinkToTheSourcesOwnFileReplacesOnlyThatLink) {
  write("real.docx", "content");
  fs::create_symlink("real.docx", at("report_231215.docx"));
  fs::create_symlink("real.docx", at("report.docx"));
  write("copy.docx", "copy");
  fs::create_symlink("copy.docx", at("other.docx"));

  // Both links point to real.docx, but links are copied as links: the target link is replaced by
  // an identical link, and real.docx is not touched.
  ASSERT_TRUE(copyReplace(at("report_231215.docx"), at("report.docx")).ok());
  // The target link itself is replaced by a regular file, so copy.docx keeps "copy" and is not
  // written through.
  ASSERT_TRUE(copyReplace(at("real.docx"), at("other.docx")).ok());

  EXPECT_EQ(describe(root), (Names{"copy.docx=copy", "other.docx=content", "real.docx=content",
                                   "report.docx->real.docx", "report_231215.docx->real.docx"}));
}

TEST_F(FileOpsTest, ReplaceLeavesAReadOnlyTargetAlone) {
  // Anyone may add files to the folder, but the target itself is read-only:
  // a rename over it would still succeed.
  fs::permissions(root, fs::perms::all);
  write("new.docx", "new");
  const fs::path locked = write("report.docx", "old");
  ::chmod(locked.c_str(), 0444);
  enum { Refused, Replaced, FolderOutOfReach };
  // The lambda returns a number so the outcome can be compared here. The first copy proves the
  // ordinary user can write in the folder, which keeps a folder permission problem apart from a
  // refused replace.
  const int outcome = asOrdinaryUser([&] {
    if (!copyNoReplace(at("new.docx"), at("fresh.docx")))
      return int(FolderOutOfReach);
    const Result r = copyReplace(at("new.docx"), locked);
    return r.error == std::errc::permission_denied ? int(Refused) : int(Replaced);
  });
  EXPECT_EQ(outcome, Refused)
      << "1: replaced, 2: the test folder is out of an ordinary user's reach";
  EXPECT_EQ(read("report.docx"), "old");
}

TEST_F(FileOpsTest, CopyKilledHalfWayLeavesNothingUnderARealName) {
  write("big", std::string(1024 * 1024, 'b'));
  struct Case {
    const char* name;
    CopyFn copy;
    // The loop runs copyNoReplace first, so any named temporary file left by the second case
    // cannot spoil the first case's names check.
    bool leavesNothingAtAll; // an unnamed temporary file goes with the process
  };
  const Case cases[] = {{"copyNoReplace", copyNoReplace, true},
                        {"namedTemporaryFallback", copyNoReplaceByRename, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const pid_t child = ::fork();
    if (child == 0) {
      // The write past the limit kills the process as a crash or a kill would.
      const rlimit noCore{0, 0};
      ::setrlimit(RLIMIT_CORE, &noCore);
      // 64 KiB is far below the 1 MiB source, so the write crosses the limit early.
      const rlimit small{64 * 1024, 64 * 1024};
      ::setrlimit(RLIMIT_FSIZE, &small);
      // With the default action, crossing the limit ends the child by SIGXFSZ instead of returning
      // an error. The core limit above is 0, so no core file lands in the test folder.
      std::signal(SIGXFSZ, SIG_DFL);
      c.copy(at("big"), at("backup"));
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the copy was not cut off";
    // Whatever survives the crash, the real name must not exist, not even as a dangling link.
    EXPECT_FALSE(fs::exists(fs::symlink_status(at("backup"))));
    if (c.leavesNothingAtAll) {
      EXPECT_EQ(names(), (Names{"big"}));
    }
  }
}

TEST_F(FileOpsTest, RemoveTreeNeverFollowsLinksOutOfTheTree) {
  write("outside/keep.txt", "keep");
  write("outside-file", "keep");
  fs::create_directories(at("tree/sub/deeper"));
  fs::create_directories(at("tree/.hidden"));
  write("tree/a.txt", "a");
  write("tree/sub/deeper/b.txt", "b");
  fs::create_directory_symlink(at("outside"), at("tree/sub/to-outside"));
  fs::create_symlink(at("outside-file"), at("tree/to-file"));
  fs::create_directory_symlink(at("outside"), at("link-to-outside"));

  // A link to a folder is not removed through: the call fails with not_a_directory and outside
  // stays.
  EXPECT_EQ(removeTree(at("link-to-outside")).error, std::errc::not_a_directory);
  ASSERT_TRUE(removeTree(at("tree")).ok());

  EXPECT_FALSE(fs::exists(fs::symlink_status(at("tree"))));
  EXPECT_EQ(read("outside/keep.txt"), "keep");
  EXPECT_EQ(read("outside-file"), "keep");
  // A second removal fails because the tree is already gone.
  EXPECT_FALSE(removeTree(at("tree")).ok());
}

TEST_F(FileOpsTest, RemoveFileRemovesTheLinkNotItsTarget) {
  write("target", "t");
  fs::create_symlink("target", at("link"));
  fs::create_directory(at("folder"));
  ASSERT_TRUE(removeFile(at("link")).ok());
  // removeFile refuses a folder, which keeps it apart from removeTree.
  EXPECT_FALSE(removeFile(at("folder")).ok());
  EXPECT_EQ(names(), (Names{"folder", "target"}));
}

TEST_F(FileOpsTest, KindsAndListingSeeLinksAsLinks) {
  write("file", "f");
  write(".hidden", "h");
  fs::create_directory(at("folder"));
  fs::create_directory_symlink(at("folder"), at("link"));

  EXPECT_EQ(kindOf(at("file")), EntryKind::File);
  EXPECT_EQ(kindOf(at("folder")), EntryKind::Folder);
  EXPECT_EQ(kindOf(at("link")), EntryKind::Symlink);
  EXPECT_EQ(kindOf(at("missing")), EntryKind::Missing);
  EXPECT_TRUE(isFolder(at("folder")));
  EXPECT_FALSE(isFolder(at("link")));
  fs::create_symlink("nowhere", at("dangling"));
  // This is qualified because an fs::path argument would also bring std::filesystem::exists in by
  // argument lookup. Unlike that one, this exists counts a dangling link as present.
  EXPECT_TRUE(platform::exists(at("dangling")));

  std::vector<DirEntry> entries;
  ASSERT_TRUE(listFolder(root, entries).ok());
  std::vector<std::pair<std::string, EntryKind>> seen;
  for (const DirEntry& e : entries)
    seen.emplace_back(e.name, e.kind);
  // Sorted, because listFolder's order is not relied on. Hidden files are listed, and . and .. are
  // not.
  std::sort(seen.begin(), seen.end());
  const std::vector<std::pair<std::string, EntryKind>> expected = {{".hidden", EntryKind::File},
                                                                   {"dangling", EntryKind::Symlink},
                                                                   {"file", EntryKind::File},
                                                                   {"folder", EntryKind::Folder},
                                                                   {"link", EntryKind::Symlink}};
  EXPECT_EQ(seen, expected);
  // entries is reused here; only the failure is checked.
  EXPECT_FALSE(listFolder(at("missing"), entries).ok());
}

TEST_F(FileOpsTest, CreateFoldersMakesParentsAndAcceptsAnExistingFolder) {
  EXPECT_TRUE(createFolders(at("a/b/c")).ok());
  EXPECT_TRUE(fs::is_directory(at("a/b/c")));
  EXPECT_TRUE(createFolders(at("a/b")).ok());
  write("a/file", "f");
  // An existing file is not a folder, so it stands as file_exists and keeps its content.
  EXPECT_EQ(createFolders(at("a/file")).error, std::errc::file_exists);
  EXPECT_FALSE(createFolders(at("a/file/below")).ok());
  EXPECT_EQ(read("a/file"), "f");
}

TEST_F(FileOpsTest, CreateFolderClaimsOnlyAFreeName) {
  EXPECT_TRUE(createFolder(at("new")).ok());
  EXPECT_TRUE(fs::is_directory(at("new")));
  write("file", "f");
  fs::create_symlink(at("nowhere"), at("dangling"));
  for (const char* taken : {"new", "file", "dangling"})
    EXPECT_EQ(createFolder(at(taken)).error, std::errc::file_exists) << taken;
  EXPECT_FALSE(fs::exists(at("nowhere")));
  // Unlike createFolders, a missing parent is not made and the call fails with ENOENT.
  EXPECT_EQ(createFolder(at("missing/below")).error, std::errc::no_such_file_or_directory);
}

TEST_F(FileOpsTest, WriteFileAtomicReplacesWholeAndKeepsModeAndLinks) {
  const fs::path ini = write("tessaly.ini", "old");
  ::chmod(ini.c_str(), 0604);
  ASSERT_TRUE(writeFileAtomic(ini, "new content").ok());
  std::string back;
  ASSERT_TRUE(readFile(ini, back).ok());
  EXPECT_EQ(back, "new content");
  struct stat st {};
  ::stat(ini.c_str(), &st);
  // Mode 0604 survives the replacement, so the new file takes the old file's mode and not a
  // default one.
  EXPECT_EQ(st.st_mode & 07777, 0604u);

  fs::create_symlink("tessaly.ini", at("via-link"));
  ASSERT_TRUE(writeFileAtomic(at("via-link"), "through the link").ok());
  EXPECT_TRUE(fs::is_symlink(at("via-link")));
  EXPECT_EQ(read("tessaly.ini"), "through the link");

  // A link that leads nowhere stays a link: no file takes its place.
  fs::create_symlink("gone/tessaly.ini", at("dangling"));
  // Only a link whose target exists is written through; otherwise the call fails with ENOENT and
  // the link stays.
  EXPECT_EQ(writeFileAtomic(at("dangling"), "x").error, std::errc::no_such_file_or_directory);
  EXPECT_TRUE(fs::is_symlink(at("dangling")));

  EXPECT_FALSE(writeFileAtomic(at("missing/x.ini"), "x").ok());
  fs::create_directory(at("folder"));
  EXPECT_EQ(writeFileAtomic(at("folder"), "x").error, std::errc::is_a_directory);
  // No temporary file is left behind by any of the calls above.
  EXPECT_EQ(names(), (Names{"dangling", "folder", "tessaly.ini", "via-link"}));
}

TEST_F(FileOpsTest, WriteFileAtomicLeavesAReadOnlyFileAlone) {
  // Anyone may add files to the folder, but the file itself is read-only: a
  // rename over it would still succeed.
  fs::permissions(root, fs::perms::all);
  const fs::path locked = write("tessaly.ini", "old");
  ::chmod(locked.c_str(), 0444);
  enum { Refused, Replaced, FolderOutOfReach };
  const int outcome = asOrdinaryUser([&] {
    // This first write shows the ordinary user can create files in the folder, so a refusal below
    // comes from the file's own mode.
    if (!writeFileAtomic(at("fresh.ini"), "x"))
      return int(FolderOutOfReach);
    const Result r = writeFileAtomic(locked, "new");
    return r.error == std::errc::permission_denied ? int(Refused) : int(Replaced);
  });
  EXPECT_EQ(outcome, Refused)
      << "1: replaced, 2: the test folder is out of an ordinary user's reach";
  EXPECT_EQ(read("tessaly.ini"), "old");
}

TEST_F(FileOpsTest, WriteFileNoReplaceCreatesWithTheModeAndNeverReplaces) {
  const mode_t oldMask = ::umask(022);
  ASSERT_TRUE(writeFileNoReplace(at("script"), "#!/bin/sh\n", 0777).ok());
  ::umask(oldMask);
  EXPECT_EQ(read("script"), "#!/bin/sh\n");
  struct stat st {};
  ::stat(at("script").c_str(), &st);
  // Asked for 0777 under umask 022, the file gets 0755: here the umask applies, unlike the copies,
  // which keep the source's exact mode.
  EXPECT_EQ(st.st_mode & 07777, 0755u);

  write("mine", "the user's own");
  fs::create_symlink("nowhere", at("dangling"));
  for (const char* taken : {"mine", "dangling", "script"})
    EXPECT_EQ(writeFileNoReplace(at(taken), "ours").error, std::errc::file_exists) << taken;
  EXPECT_EQ(read("mine"), "the user's own");
  EXPECT_EQ(fs::read_symlink(at("dangling")), "nowhere");
  EXPECT_FALSE(writeFileNoReplace(at("missing/x"), "x").ok());
  EXPECT_EQ(names(), (Names{"dangling", "mine", "script"})) << "no temporary file is left";
}

TEST_F(FileOpsTest, FileTimesReportTheModificationTime) {
  const fs::path file = write("f", "x");
  const timespec times[2] = {{1100000000, 0}, {1300000000, 500}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  FileTimes t;
  ASSERT_TRUE(fileTimes(file, t).ok());
  using namespace std::chrono;
  // 1300000000 s plus 500 ns is 1300000000000000500 ns, which fits in 64 bits; the modification
  // time is checked to the nanosecond, the access time only to the second.
  EXPECT_EQ(duration_cast<nanoseconds>(t.modified.time_since_epoch()).count(),
            1300000000LL * 1000000000LL + 500);
  EXPECT_EQ(duration_cast<seconds>(t.accessed.time_since_epoch()).count(), 1100000000LL);
  EXPECT_FALSE(fileTimes(at("missing"), t).ok());
}

TEST_F(FileOpsTest, IdentityDescribesTheEntryItselfAndFollowsItThroughARename) {
  const fs::path file = write("f", "12345");
  const timespec times[2] = {{1100000000, 0}, {1300000000, 500}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  fs::create_symlink("f", at("link"));
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);

  Identity id;
  ASSERT_TRUE(identityOf(file, id).ok());
  // The fields are kind, device, inode, the size 5 of "12345", and the modification time in
  // nanoseconds.
  EXPECT_EQ(id, (Identity{EntryKind::File, std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), 5,
                          1300000000LL * 1000000000LL + 500}));
  Identity link;
  ASSERT_TRUE(identityOf(at("link"), link).ok());
  EXPECT_EQ(link.kind, EntryKind::Symlink);
  // The link is described as itself, not followed, so its inode differs from the file's.
  EXPECT_NE(link.inode, id.inode);

  ASSERT_TRUE(renameNoReplace(file, at("g")).ok());
  Identity renamed;
  ASSERT_TRUE(identityOf(at("g"), renamed).ok());
  // A rename keeps device, inode, size and modification time, so the identity matches the one
  // taken before.
  EXPECT_EQ(renamed, id);
  EXPECT_EQ(identityOf(file, renamed).error, std::errc::no_such_file_or_directory);
  // On failure the output is reset to an empty Identity, so no stale value from the earlier call
  // remains.
  EXPECT_EQ(renamed, Identity{});
}

TEST_F(FileOpsTest, ReplaceTellsWhetherSomethingStoodAtTheTarget) {
  write("src", "new");
  write("taken", "old");
  // It starts as true so the first call is seen to set it to false.
  bool replaced = true;
  ASSERT_TRUE(copyReplaceTelling(at("src"), at("free"), replaced).ok());
  EXPECT_FALSE(replaced);
  ASSERT_TRUE(copyReplaceTelling(at("src"), at("taken"), replaced).ok());
  EXPECT_TRUE(replaced);
  EXPECT_EQ(read("taken"), "new");
  EXPECT_FALSE(copyReplaceTelling(at("missing"), at("taken"), replaced).ok());
  // A failed copy leaves it false, even though a file stands at the target.
  EXPECT_FALSE(replaced);
}
