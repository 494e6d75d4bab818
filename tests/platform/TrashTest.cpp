/*
 * Tests moving items to the trash under XDG_DATA_HOME: the trashed item keeps its identity, an
 * info file records its original path and deletion time, names are cut or numbered to fit, and
 * failures leave the item where it was. The fixture points HOME and XDG_DATA_HOME into a temporary
 * folder whose data path does not exist yet, so the first trashing has to create it. readText,
 * modeOf and infoPath read back what moveToTrash wrote.
 */
#include "Trash.h"
#include "AsOrdinaryUser.h"
#include "ScopedEnvironment.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace platform;
using namespace Qt::StringLiterals;

namespace {

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

void writeText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// lstat gives a link's own mode, and the mask keeps only the permission bits; if lstat fails the
// zeroed stat gives 0.
mode_t modeOf(const fs::path& path) {
  struct stat st {};
  ::lstat(path.c_str(), &st);
  return st.st_mode & 07777;
}

std::string infoPath(const fs::path& info) {
  // The newlines on both sides make Path match only as a whole line after the header; without a
  // match the result is an empty string.
  static const QRegularExpression path(QStringLiteral("\nPath=([^\n]*)\n"));
  const QRegularExpressionMatch m = path.match(QString::fromStdString(readText(info)));
  return m.hasMatch() ? m.captured(1).toStdString() : std::string();
}

class TrashTest : public ::testing::Test {
protected:
  TempDir tmp;
  fs::path root = fs::path(tmp.path().toStdString());
  fs::path work = root / "work";
  fs::path data = root / "no-such/data"; // made by the first trashing
  fs::path trash = data / "Trash";
  ScopedEnvironment environment;

  void SetUp() override {
    fs::create_directories(work);
    environment.set("HOME", QString::fromStdString((root / "home").string()));
    environment.set("XDG_DATA_HOME", QString::fromStdString(data.string()));
  }
};

TEST_F(TrashTest, EveryKindOfItemGoesToTheTrashWithItsInfo) {
  struct Row {
    const char* label;
    std::string name;
    std::function<void(const fs::path&)> make;
    std::string encodedName;
  };
  const auto file = [](const fs::path& p) { writeText(p, "content"); };
  const Row rows[] = {
      {"plain file", "report.txt", file, "report.txt"},
      {"odd characters", "a b%c#「秘」.txt", file, "a%20b%25c%23%E3%80%8C%E7%A7%98%E3%80%8D.txt"},
      {"folder with a tree", "Data", [](const fs::path& p) { writeText(p / "sub/x.bin", "x"); },
       "Data"},
      {"link, not its target", "link",
       [this](const fs::path& p) {
         writeText(work / "target.txt", "target");
         // The relative target resolves inside work; the check after the loop that target.txt
         // still exists shows the link was moved, not its target.
         fs::create_symlink("target.txt", p);
       },
       "link"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    const fs::path item = work / row.name;
    row.make(item);
    Identity before;
    // Comparing this identity with the trashed item's shows it was moved, not copied.
    ASSERT_TRUE(identityOf(item, before));

    const TrashResult r = moveToTrash(item);
    ASSERT_TRUE(r) << r.error.message();
    EXPECT_FALSE(fs::exists(fs::symlink_status(item)));
    EXPECT_EQ(r.trash, trash);
    EXPECT_EQ(r.trashedAs, trash / "files" / row.name);
    Identity after;
    ASSERT_TRUE(identityOf(r.trashedAs, after));
    EXPECT_EQ(after, before);
    EXPECT_EQ(r.info, trash / "info" / (row.name + ".trashinfo"));
    // Anchored, so the whole info file must be exactly these three lines, each ending in a
    // newline, with a date and time in seconds.
    static const QRegularExpression infoText(QRegularExpression::anchoredPattern(
        QStringLiteral("\\[Trash Info\\]\nPath=[^\n]*\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:"
                       "\\d\\d:\\d\\d\n")));
    EXPECT_TRUE(infoText.match(QString::fromStdString(readText(r.info))).hasMatch());
    // The recorded path is absolute with links resolved, hence canonical; space, "%", "#" and
    // non-ASCII bytes are percent-encoded, so "a b" becomes "a%20b".
    EXPECT_EQ(infoPath(r.info), fs::canonical(work).string() + "/" + row.encodedName);
    EXPECT_EQ(modeOf(r.info), 0600u);
  }
  EXPECT_TRUE(fs::exists(work / "target.txt"));
  // Every folder made along the way, from the data folder down, must be private to the user.
  for (const fs::path& made : {data, trash, trash / "files", trash / "info"})
    EXPECT_EQ(modeOf(made), 0700u) << made;
}

TEST_F(TrashTest, LongAndTakenNamesGetNamesThatFit) {
  // 82 Japanese characters: 246 bytes, one more than fits beside ".trashinfo".
  std::string longName;
  for (int i = 0; i < 81; ++i)
    longName += "秘";
  longName += "あ";
  ASSERT_EQ(longName.size(), 246u);
  // 240 bytes are 80 whole characters; 244 bytes plus ".trashinfo" make 254, so it fits once
  // without a number.
  const std::string longFile = longName.substr(0, 240) + ".txt"; // 244 bytes, fits once
  fs::create_directories(trash / "files" / "taken.txt");         // left without info by someone
  // An info file with no item still holds the "(2)" number, so "taken.txt" must skip to "(3)".
  writeText(trash / "info" / "taken (2).txt.trashinfo", "someone's");

  std::vector<std::string> expected;
  const auto trashed = [&](const std::string& name) {
    writeText(work / name, name);
    const TrashResult r = moveToTrash(work / name);
    EXPECT_TRUE(r) << r.error.message();
    // The info name is the trashed name plus ".trashinfo", and must stay within 255 bytes.
    EXPECT_LE(r.info.filename().string().size(), 255u);
    EXPECT_EQ(readText(r.trashedAs), name);
    // The Path is decoded and compared with the full name, so the info keeps the name before any
    // cutting.
    EXPECT_EQ(QUrl::fromPercentEncoding(QByteArray::fromStdString(infoPath(r.info))).toStdString(),
              fs::canonical(work).string() + "/" + name);
    return r.trashedAs.filename().string();
  };
  // 245 bytes would fit beside ".trashinfo" but split the last character, so the name drops to 243
  // bytes, 81 characters: 253 with the suffix.
  EXPECT_EQ(trashed(longName), longName.substr(0, 243)); // whole characters only
  // The name is now taken; " (2)" adds 4 bytes, so the base is cut to 240 bytes: 244 plus
  // ".trashinfo" is 254.
  EXPECT_EQ(trashed(longName), longName.substr(0, 240) + " (2)");
  EXPECT_EQ(trashed(longFile), longFile);
  // The number goes before the extension: 237 bytes, 79 characters, plus " (2).txt" make 245, and
  // with ".trashinfo" exactly 255.
  EXPECT_EQ(trashed(longFile), longName.substr(0, 237) + " (2).txt");
  EXPECT_EQ(trashed("taken.txt"), "taken (3).txt");
  EXPECT_EQ(readText(trash / "info" / "taken (2).txt.trashinfo"), "someone's");
}

TEST_F(TrashTest, WhereNoTrashCanBeMadeTheItemStaysAndTheReasonIsGiven) {
  writeText(work / "keep.txt", "keep");
  {
    SCOPED_TRACE("neither XDG_DATA_HOME nor HOME");
    ScopedEnvironment none;
    none.set("XDG_DATA_HOME", QString());
    none.set("HOME", QString());
    const fs::path cwd = fs::current_path();
    // A relative name is trashed from work; the old directory is restored at once, before any
    // check can stop the test.
    fs::current_path(work);
    const TrashResult r = moveToTrash("keep.txt");
    fs::current_path(cwd);
    // With no place for a trash the move fails at the Trash stage with ENOENT and names no trash
    // folder.
    EXPECT_EQ(r.error, std::errc::no_such_file_or_directory);
    EXPECT_EQ(r.stage, TrashResult::Stage::Trash);
    EXPECT_TRUE(r.trash.empty());
  }
  {
    SCOPED_TRACE("info folder not writable");
    fs::create_directories(trash / "files");
    fs::create_directories(trash / "info");
    ::chmod(root.c_str(), 0755);
    ::chmod(work.c_str(), 0777);
    ::chmod((trash / "info").c_str(), 0555);
    // These changes leave the info folder at 0555 as the only place that cannot be written, so the
    // expected EACCES comes from writing the info file.
    for (const fs::path& p : {root / "no-such", data, trash, trash / "files"})
      ::chown(p.c_str(), 65534, 65534);
    ::chown((trash / "info").c_str(), 65534, 65534);
    ::chown((work / "keep.txt").c_str(), 65534, 65534);
    const int error =
        asOrdinaryUser([this] { return moveToTrash(work / "keep.txt").error.value(); });
    EXPECT_EQ(error, EACCES);
  }
  // Both cases leave keep.txt untouched and alone in work, and the trash empty.
  EXPECT_EQ(readText(work / "keep.txt"), "keep");
  EXPECT_EQ(tmp.entries(u"work"_s), QStringList{u"keep.txt"_s});
  EXPECT_TRUE(fs::is_empty(trash / "files"));
  EXPECT_TRUE(fs::is_empty(trash / "info"));
}

TEST_F(TrashTest, AnItemThatIsNoLongerTheOneDescribedStays) {
  writeText(work / "a.txt", "a");
  Identity described;
  ASSERT_TRUE(identityOf(work / "a.txt", described));
  // Rewriting the file under the same name is enough for the check to refuse it: ESTALE at the
  // Item stage, before any trash folder is made.
  writeText(work / "a.txt", "changed");
  const TrashResult r = moveToTrashIfSame(work / "a.txt", described);
  EXPECT_EQ(r.error, std::error_code(ESTALE, std::generic_category()));
  EXPECT_EQ(r.stage, TrashResult::Stage::Item);
  EXPECT_EQ(readText(work / "a.txt"), "changed");
  EXPECT_FALSE(fs::exists(trash));

  // With a description taken again the same call succeeds, so the refusal came only from the stale
  // description.
  ASSERT_TRUE(identityOf(work / "a.txt", described));
  EXPECT_TRUE(moveToTrashIfSame(work / "a.txt", described));
  EXPECT_EQ(readText(trash / "files/a.txt"), "changed");
}

} // namespace
