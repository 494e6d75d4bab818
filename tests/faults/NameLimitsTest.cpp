// Names at the limits of the file system: 255 bytes, a header or footer that
// would take a name past them, and names that are not valid UTF-8 inside a
// folder that is backed up. Nothing is renamed to a name cut short, nothing
// is lost, and the user is told.
#include "QtPrinters.h"
#include "TestMimeTypes.h"
#include "TreeSnapshot.h"
#include "UserFiles.h"
#include "WorkFolder.h"
#include "ZoneDrop.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using ZoneDrop::kStamp;

// A name of exactly the given bytes, mostly of three-byte characters, so that
// a limit counted in characters would show.
std::string nameOf(size_t bytes, const std::string& extension) {
  std::string name;
  while (name.size() + 3 + extension.size() <= bytes)
    name += "資";
  name.append(bytes - extension.size() - name.size(), 'a');
  return name + extension;
}

const std::string kSecret = "「秘」_"; // 10 bytes

struct Row {
  const char* name;
  int zone;
  bool copy;
  std::string dropped; // a file
  std::string to;      // the new name; empty when the operation must fail
  QString failure;
};

TEST(NameLimitsTest, NamesAtTheLengthLimitAreDoneWholeOrRefusedWithAMessage) {
  registerTestMimeTypes();
  const QString addFailed = QStringLiteral("Could not add header[2]");
  const std::string longest = nameOf(245, ".docx");
  const Row rows[] = {
      {"header makes 255 bytes", 1, false, longest, kSecret + longest, {}},
      {"header would make 256 bytes", 1, false, nameOf(246, ".docx"), {}, addFailed},
      {"header by copy would make 256 bytes",
       1,
       true,
       nameOf(246, ".docx"),
       {},
       QStringLiteral("Could not add header[1]")},
      {"header removed from 255 bytes", 2, false, kSecret + longest, longest, {}},
      {"exchanged header would make 256 bytes",
       3,
       false,
       kSecret + nameOf(240, ".docx"),
       {},
       QStringLiteral("Could not change header")},
      {"date footer would pass 255 bytes",
       9,
       false,
       nameOf(250, ".docx"),
       {},
       QStringLiteral("Unable to rename file")},
      {"backup of a 255-byte name",
       9,
       true,
       nameOf(255, ".docx"),
       {},
       QStringLiteral("Could not process footer[1]")},
      {"footer deleted from 255 bytes",
       7,
       false,
       nameOf(243, "") + kStamp + ".docx",
       nameOf(243, "") + ".docx",
       {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WorkFolder folder;
    UserFiles::writeFile(folder / row.dropped, UserFiles::contentFor(1, 2000), 0640);
    UserFiles::writeFile(folder / "notes.txt", "other");
    const TreeSnapshot before = TreeSnapshot::of(folder.path());
    const QStringList told = ZoneDrop::run(row.zone, row.copy, folder / row.dropped);
    const TreeSnapshot after = TreeSnapshot::of(folder.path());
    if (row.to.empty()) {
      EXPECT_EQ(told, QStringList{row.failure});
      EXPECT_TRUE(sameTree(before, after));
    } else {
      EXPECT_EQ(told, QStringList());
      EXPECT_TRUE(sameTree(before.renamed(row.dropped, row.to), after));
    }
  }
}

TEST(NameLimitsTest, AFolderBackupWithANameThatIsNotUtf8StopsAndLeavesNothingBehind) {
  registerTestMimeTypes();
  WorkFolder folder;
  UserFiles::makeTree(folder / "Data", 30);
  // Read as UTF-8 with a replacement character, the name would be this file's.
  UserFiles::writeFile(folder / "Data/docs/b\xEF\xBF\xBD.txt", "the other file");
  UserFiles::writeFile(folder / "Data/docs/b\xFF.txt", "latin-1 name");
  const TreeSnapshot before = TreeSnapshot::of(folder.path());
  TDropSettings s = ZoneDrop::settings();
  s.FCopy_Flg = true;
  const QStringList told = ZoneDrop::run(9, s, folder / "Data");
  EXPECT_EQ(told,
            QStringList{QStringLiteral("【Note】Some files cannot be copied.\r\nplease confirm")});
  EXPECT_TRUE(sameTree(before, TreeSnapshot::of(folder.path())));
}

} // namespace
