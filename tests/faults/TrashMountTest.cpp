// The trash of an item on another mount than the home trash: a tmpfs of the
// test's own, in a mount namespace of its own.
#include "MountNamespace.h"
#include "SmallFileSystem.h"
#include "Trash.h"
#include "UserFiles.h"
#include "WorkFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

namespace {

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

struct Row {
  const char* label;
  std::function<void(const std::string& top)> prepare; // the top of the mount
  std::string trash;                                   // relative to it
};

// Runs in the child that owns the mount; answers what went wrong, if anything.
std::string onAnotherMount(const Row& row) {
  const WorkFolder home;
  ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  WorkFolder mountPoint;
  SmallFileSystem disk(mountPoint.path(), 1024 * 1024);
  if (!disk.refused().empty())
    return disk.refused();
  const std::string top = mountPoint.path();
  row.prepare(top);
  UserFiles::makeFolder(top + "/work");
  UserFiles::writeFile(top + "/work/a b.txt", "content");

  const platform::TrashResult r = platform::moveToTrash(top + "/work/a b.txt");
  if (!r)
    return "not trashed: " + r.error.message();
  const std::string trash = top + '/' + row.trash;
  if (r.trash != trash)
    return "trashed into " + r.trash.string() + ", not " + trash;
  if (readText(trash + "/files/a b.txt") != "content")
    return "the item is not in the trash's files/";
  // Relative to the top of the mount, so that the mount may move.
  if (readText(trash + "/info/a b.txt.trashinfo").find("\nPath=work/a%20b.txt\n") ==
      std::string::npos)
    return "info: " + readText(trash + "/info/a b.txt.trashinfo");
  struct stat st {};
  if (::lstat(trash.c_str(), &st) != 0 || (st.st_mode & 07777) != 0700)
    return "the trash is not a folder of mode 0700";
  if (std::filesystem::exists(home / "data/Trash/files/a b.txt"))
    return "copied into the home trash";
  return {};
}

TEST(TrashMountTest, AnItemOnAnotherMountGoesToTheTrashAtTheTopOfThatMount) {
  const std::string uid = std::to_string(::getuid());
  const Row rows[] = {
      {"no trash there yet", [](const std::string&) {}, ".Trash-" + uid},
      {"a shared .Trash with the sticky bit",
       [](const std::string& top) {
         UserFiles::makeFolder(top + "/.Trash", 01777);
         ::chmod((top + "/.Trash").c_str(), 01777);
       },
       ".Trash/" + uid},
      {"a shared .Trash without the sticky bit",
       [](const std::string& top) { UserFiles::makeFolder(top + "/.Trash", 0777); },
       ".Trash-" + uid},
      {"a link named .Trash",
       [](const std::string& top) {
         UserFiles::makeFolder(top + "/elsewhere", 01777);
         ::chmod((top + "/elsewhere").c_str(), 01777);
         UserFiles::makeLink("elsewhere", top + "/.Trash");
       },
       ".Trash-" + uid},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    const MountNamespace::Outcome outcome =
        MountNamespace::run([&row] { return onAnotherMount(row); });
    ASSERT_TRUE(outcome.ran) << "the machine gives this process no mount namespace of its own ("
                             << outcome.why << "); allow unprivileged user namespaces";
    EXPECT_EQ(outcome.answer, "");
  }
}

} // namespace
