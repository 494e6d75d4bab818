/*
 * Checks that trashing an item only if it is still the one described, and renaming without
 * replacing, act only on the item that was looked at when another item takes its name in between.
 * Each row picks a call before which swapIn moves the original aside and puts another item of the
 * same kind on its name. runWithChangeBefore gets a setup that rebuilds the folders, the action
 * under test and that change. The checks then expect ESTALE where the swap is caught, the newcomer
 * still under the old name, the original aside and nothing in the trash.
 */
#include "ChangeBeforeCall.h"
#include "FileOps.h"
#include "ScopedEnvironment.h"
#include "TempDir.h"
#include "Trash.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace platform;
using faults::Features;
using faults::Op;

namespace {

// The error expected whenever the swap is noticed; std::error_code compares value and category, so
// it must come in the generic category.
const std::error_code kStale(ESTALE, std::generic_category());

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

// A file's content, or a folder's one file's content under "/name".
std::string contentOf(const fs::path& item) {
  // symlink_status does not follow links, so a link, even to a folder, is read as a file.
  if (!fs::is_directory(fs::symlink_status(item)))
    return readText(item);
  std::string all;
  // Each entry adds "/name:content", so a folder made by makeItem with "mine" gives
  // "/in.txt:mine".
  for (const fs::directory_entry& entry : fs::directory_iterator(item))
    all += "/" + entry.path().filename().string() + ":" + readText(entry.path());
  return all;
}

void makeItem(const fs::path& item, bool folder, const std::string& text) {
  if (folder)
    writeText(item / "in.txt", text);
  else
    writeText(item, text);
}

// With noReplaceRename off the code under test takes the fallback that the row labels name.
Features withoutNoReplace() {
  Features f;
  f.noReplaceRename = false;
  return f;
}

class SwapBeforeCallTest : public ::testing::Test {
protected:
  TempDir tmp;
  fs::path root = fs::path(tmp.path().toStdString());
  fs::path work = root / "work";
  fs::path aside = root / "aside";
  fs::path data = root / "data";
  fs::path trash = data / "Trash";
  ScopedEnvironment environment;

  void SetUp() override {
    environment.set("HOME", QString::fromStdString((root / "home").string()));
    environment.set("XDG_DATA_HOME", QString::fromStdString(data.string()));
  }

  // Called from each run's setup, so every run starts with an empty aside, no trash and a fresh
  // item "a" holding "mine".
  void fresh(bool folder) {
    // data holds the trash, so removing it empties the trash as well.
    for (const fs::path& p : {work, aside, data})
      fs::remove_all(p);
    fs::create_directories(work);
    fs::create_directories(aside);
    makeItem(work / "a", folder, "mine");
  }

  // Someone moves the item away and puts another one of the same kind on
  // its name.
  std::function<void()> swapIn(const fs::path& item, bool folder) {
    return [this, item, folder] {
      // fs::rename throws on failure; aside/a is free because fresh leaves aside empty.
      fs::rename(item, aside / "a");
      makeItem(item, folder, "other");
    };
  }
};

TEST_F(SwapBeforeCallTest, AnotherItemMovedToTheTrashInsteadGoesBackAndTheMoveIsRefused) {
  struct Row {
    const char* label;
    bool folder;
    Features features;
    CallBefore call;
  };
  // Rows with {} features keep the defaults, so noReplaceRename keeps its default value.
  const Row rows[] = {
      {"file, before the move", false, {}, {Op::Rename}},
      {"folder, before the move", true, {}, {Op::Rename}},
      {"file, before the link of the fallback", false, withoutNoReplace(), {Op::Link}},
      {"file, before the refused move of the fallback", false, withoutNoReplace(), {Op::Rename}},
      {"folder, before the move over the claimed name", true, withoutNoReplace(), {Op::Rename, 3}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    const fs::path item = work / "a";
    Identity described;
    TrashResult r;
    ASSERT_TRUE(runWithChangeBefore(
        row.call, row.features,
        [&] {
          fresh(row.folder);
          // The identity is taken in the setup, before any swap, so it always describes the
          // original item.
          ASSERT_TRUE(identityOf(item, described));
        },
        [&] { r = moveToTrashIfSame(item, described); }, swapIn(item, row.folder)));
    EXPECT_EQ(r.error, kStale) << r.error.message();
    // The swap is caught at the move itself, not at the first check of the item, which reports
    // Stage::Item.
    EXPECT_EQ(r.stage, TrashResult::Stage::Move);
    EXPECT_EQ(contentOf(item), row.folder ? "/in.txt:other" : "other");
    EXPECT_EQ(contentOf(aside / "a"), row.folder ? "/in.txt:mine" : "mine");
    // Neither item may leave anything in the trash's files or info folders.
    EXPECT_TRUE(fs::is_empty(trash / "files"));
    EXPECT_TRUE(fs::is_empty(trash / "info"));
  }
}

TEST_F(SwapBeforeCallTest, TheLinkFallbackRenamesOnlyTheFileItLookedAt) {
  struct Row {
    const char* label;
    CallBefore call;
    std::error_code error;
    std::string atNewName; // empty: the new name stays free
  };
  // The second row's {} error is the empty error code, so the rename must succeed there.
  const Row rows[] = {
      {"before the link", {Op::Link}, kStale, ""},
      // The file looked at has its new name; the one now on the old name
      // is not unlinked.
      {"before the look that precedes the unlink", {Op::Unlink, -1, Op::Status}, {}, "mine"},
  };
  const fs::path from = work / "a";
  const fs::path to = work / "b";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    Result r;
    ASSERT_TRUE(runWithChangeBefore(
        row.call, withoutNoReplace(), [&] { fresh(false); }, [&] { r = renameNoReplace(from, to); },
        swapIn(from, false)));
    EXPECT_EQ(r.error, row.error) << r.error.message();
    EXPECT_EQ(readText(from), "other");
    EXPECT_EQ(readText(aside / "a"), "mine");
    // An empty atNewName means the new name must not exist, not even as a dangling link.
    if (row.atNewName.empty())
      EXPECT_FALSE(fs::exists(fs::symlink_status(to)));
    else
      EXPECT_EQ(readText(to), row.atNewName);
  }
}

} // namespace
