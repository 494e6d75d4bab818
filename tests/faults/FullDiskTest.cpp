// The renaming zones and the settings save on a real file system that is
// full: a tmpfs of the test's own. Every operation that needs room leaves
// the folder as it was and says so; a rename still works.
#include "LimitScenarios.h"
#include "MountNamespace.h"
#include "SmallFileSystem.h"
#include "TestMimeTypes.h"
#include "WorkFolder.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// Runs in the child that owns the mount; answers what went wrong, if anything.
std::string onAFullDisk(const LimitScenario& scenario) {
  WorkFolder mountPoint;
  SmallFileSystem disk(mountPoint.path(), 512 * 1024);
  if (!disk.refused().empty())
    return disk.refused();
  const std::string folder = mountPoint / "work";
  if (::mkdir(folder.c_str(), 0755) != 0)
    return "cannot make a folder on the small file system";
  scenario.prepare(folder);
  if (disk.fill() == 0)
    return "the file system had no room left for the filler";
  const TreeSnapshot before = TreeSnapshot::of(folder);
  const QStringList told = scenario.act(folder);
  const ::testing::AssertionResult whole =
      leftWhole(scenario, before, TreeSnapshot::of(folder), told);
  return whole ? std::string() : whole.message();
}

TEST(FullDiskTest, EveryOperationOnAFullFileSystemLeavesTheFilesWhole) {
  registerTestMimeTypes();
  for (const LimitScenario& scenario : limitScenarios()) {
    SCOPED_TRACE(scenario.name);
    const MountNamespace::Outcome outcome =
        MountNamespace::run([&scenario] { return onAFullDisk(scenario); });
    // Every machine that builds this project can give one (a user namespace
    // does for an ordinary user): a refusal is a fault of the machine's set-up.
    ASSERT_TRUE(outcome.ran) << "the machine gives this process no mount namespace of its own ("
                             << outcome.why << "); allow unprivileged user namespaces";
    EXPECT_EQ(outcome.answer, "");
  }
}

} // namespace
