// The renaming zones and the settings save against real limits on writing:
// a file size limit (RLIMIT_FSIZE) and a folder one may not change. Every
// operation that cannot finish leaves the folder as it was and says so.
#include "FileSizeLimit.h"
#include "LimitScenarios.h"
#include "ReadOnlyFolder.h"
#include "TestMimeTypes.h"
#include "WorkFolder.h"

#include <gtest/gtest.h>

namespace {

class WriteLimitsTest : public ::testing::Test {
protected:
  void SetUp() override { registerTestMimeTypes(); }
};

TEST_F(WriteLimitsTest, AFileSizeLimitStopsEveryWriteAndNothingIsLost) {
  for (const LimitScenario& scenario : limitScenarios()) {
    SCOPED_TRACE(scenario.name);
    WorkFolder folder;
    scenario.prepare(folder.path());
    const TreeSnapshot before = TreeSnapshot::of(folder.path());
    QStringList told;
    {
      // Every scenario writes more than this when it writes data.
      const FileSizeLimit limit(8 * 1024);
      told = scenario.act(folder.path());
    }
    EXPECT_TRUE(leftWhole(scenario, before, TreeSnapshot::of(folder.path()), told));
  }
}

TEST_F(WriteLimitsTest, AFolderThatCannotBeChangedIsLeftAsItWas) {
  for (const LimitScenario& scenario : limitScenarios()) {
    SCOPED_TRACE(scenario.name);
    WorkFolder folder;
    scenario.prepare(folder.path());
    const TreeSnapshot before = TreeSnapshot::of(folder.path());
    QStringList told;
    {
      const ReadOnlyFolder readOnly(folder.path());
      ASSERT_TRUE(readOnly.made())
          << "as root this needs the immutable flag (ext4, xfs, btrfs) on the temporary folder";
      told = scenario.act(folder.path());
    }
    // Not even a rename is possible there.
    LimitScenario refused = scenario;
    refused.intended = {};
    EXPECT_TRUE(leftWhole(refused, before, TreeSnapshot::of(folder.path()), told));
  }
}

} // namespace
