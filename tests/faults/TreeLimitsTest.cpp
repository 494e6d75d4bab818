// Folder trees at the limits: deeper than the longest path the system takes
// at once, and full of symbolic links that lead in circles.
#include "QtPrinters.h"
#include "TestMimeTypes.h"
#include "TreeSnapshot.h"
#include "UserFiles.h"
#include "WorkFolder.h"
#include "ZoneDrop.h"

#include <limits.h>

#include <gtest/gtest.h>

namespace {

using ZoneDrop::kStamp;

class TreeLimitsTest : public ::testing::Test {
protected:
  void SetUp() override { registerTestMimeTypes(); }

  WorkFolder folder;
};

// 25 folders of 200 bytes: the deepest file lies past PATH_MAX.
constexpr int kLevels = 25;
constexpr size_t kNameBytes = 200;
static_assert(kLevels * (kNameBytes + 1) > PATH_MAX);

TEST_F(TreeLimitsTest, ATreeDeeperThanThePathLimitIsRenamedWholeButNotBackedUpInPart) {
  UserFiles::makeDeepTree(folder / "Deep", kLevels, kNameBytes);
  const TreeSnapshot before = TreeSnapshot::of(folder.path());
  ASSERT_EQ(before.entries().size(), size_t(kLevels + 3)); // the folders and both files

  // A backup would miss what lies beyond the limit: it stops, and what it
  // made is removed.
  EXPECT_EQ(ZoneDrop::run(9, true, folder / "Deep"),
            QStringList{QStringLiteral("【Note】Some files cannot be copied.\r\nplease confirm")});
  EXPECT_TRUE(sameTree(before, TreeSnapshot::of(folder.path())));

  // A rename moves the whole tree, however deep.
  EXPECT_EQ(ZoneDrop::run(9, false, folder / "Deep"), QStringList());
  EXPECT_TRUE(sameTree(before.renamed("Deep", "Deep" + kStamp), TreeSnapshot::of(folder.path())));
}

TEST_F(TreeLimitsTest, AFileBeyondThePathLimitIsRefusedWithAMessage) {
  UserFiles::makeDeepTree(folder / "Deep", kLevels, kNameBytes);
  const TreeSnapshot before = TreeSnapshot::of(folder.path());
  std::string deepest = folder / "Deep";
  for (int level = 0; level < kLevels; ++level)
    deepest += '/' + std::string(kNameBytes - 3, 'd') + std::to_string(100 + level);
  deepest += "/deepest.txt";

  EXPECT_EQ(ZoneDrop::run(1, false, deepest),
            QStringList{QStringLiteral("Could not add header[2]")});
  EXPECT_TRUE(sameTree(before, TreeSnapshot::of(folder.path())));
}

TEST_F(TreeLimitsTest, LinksThatLeadInCirclesAreBackedUpAsLinks) {
  UserFiles::makeTree(folder / "Data", 20);
  UserFiles::makeLink("b", folder / "Data/a");
  UserFiles::makeLink("a", folder / "Data/b");
  UserFiles::makeLink("../../Data", folder / "Data/docs/again");
  UserFiles::makeLink("/", folder / "Data/root");
  const TreeSnapshot before = TreeSnapshot::of(folder.path());

  EXPECT_EQ(ZoneDrop::run(9, true, folder / "Data"), QStringList());
  EXPECT_TRUE(
      sameTree(before.withTreeCopy("Data", "Data" + kStamp), TreeSnapshot::of(folder.path())));
}

} // namespace
