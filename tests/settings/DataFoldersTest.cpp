#include "DataFolders.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

struct FolderCase {
  const char* name;
  bool perUserExists;
  bool commonExists;
  bool programFolderWritable;
  const char* dataFolder; // relative to the temporary folder; "" means the program folder
  bool perUserCreated;
};

class Resolution : public testing::TestWithParam<FolderCase> {};

const QString Sub = QStringLiteral("/Orvanti/Brisken(x64)");

TEST_P(Resolution, FirstMatchWins) {
  const FolderCase& c = GetParam();
  TempDir dir;
  DataFolders::Environment env;
  env.xdgConfigHome = dir.file(QStringLiteral("home/.config"));
  env.xdgConfigDirs = dir.file(QStringLiteral("xdg")) + QStringLiteral(":/etc/xdg");
  env.home = dir.file(QStringLiteral("home"));
  env.exeDirPath = dir.mkdir(QStringLiteral("prog")) + u'/';
  env.isWritable = [&](const QString& folder) {
    EXPECT_EQ(folder, env.exeDirPath);
    return c.programFolderWritable;
  };
  if (c.perUserExists)
    dir.mkdir(QStringLiteral("home/.config") + Sub);
  if (c.commonExists)
    dir.mkdir(QStringLiteral("xdg") + Sub);

  TDropSettings settings;
  DataFolders::resolve(settings, env);

  EXPECT_EQ(settings.ExeDirPath, env.exeDirPath);
  const QString expected =
      *c.dataFolder ? dir.file(QString::fromUtf8(c.dataFolder) + Sub) : env.exeDirPath;
  EXPECT_EQ(settings.MyAppDataPath, expected);
  const QString separator = expected.endsWith(u'/') ? QString() : QStringLiteral("/");
  EXPECT_EQ(settings.IniFilePath, expected + separator + QStringLiteral("tessaly.ini"));
  EXPECT_EQ(dir.exists(QStringLiteral("home/.config") + Sub), c.perUserExists || c.perUserCreated);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, Resolution,
    testing::Values(FolderCase{"perUserFirst", true, true, true, "home/.config", false},
                    FolderCase{"onlyCommon", false, true, true, "xdg", false},
                    FolderCase{"neitherWritableProgram", false, false, true, "", false},
                    FolderCase{"neitherReadOnlyProgram", false, false, false, "home/.config",
                               true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataFolders, XdgDefaultsAndInvalidEntries) {
  DataFolders::Environment env;
  env.home = QStringLiteral("/home/u");
  EXPECT_EQ(DataFolders::perUserFolder(env), QStringLiteral("/home/u/.config") + Sub);
  EXPECT_EQ(DataFolders::commonFolder(env), QStringLiteral("/etc/xdg") + Sub);

  env.xdgConfigHome = QStringLiteral("relative/config"); // not absolute: ignored
  env.xdgConfigDirs = QStringLiteral("rel::/opt/conf:/etc/xdg");
  EXPECT_EQ(DataFolders::perUserFolder(env), QStringLiteral("/home/u/.config") + Sub);
  EXPECT_EQ(DataFolders::commonFolder(env), QStringLiteral("/opt/conf") + Sub);

  env.xdgConfigHome = QStringLiteral("/cfg");
  EXPECT_EQ(DataFolders::perUserFolder(env), QStringLiteral("/cfg") + Sub);
}

} // namespace
