#include "DataFolders.h"
#include "SettingsFolder.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

struct FolderCase {
  const char* name;
  bool perUserExists;
  bool commonExists;
  bool iniBesideProgram;
  const char* dataFolder; // relative to the temporary folder; "" means the program folder
  bool perUserCreated;
};

class Resolution : public testing::TestWithParam<FolderCase> {};

const QString Sub = QStringLiteral("/Orvanti/Brisken(x64)");

DataFolders::Environment environmentIn(const TempDir& dir) {
  DataFolders::Environment env;
  env.xdgConfigHome = dir.file(QStringLiteral("home/.config"));
  env.xdgConfigDirs = dir.file(QStringLiteral("xdg")) + QStringLiteral(":/etc/xdg");
  env.home = dir.file(QStringLiteral("home"));
  env.exeDirPath = dir.mkdir(QStringLiteral("prog")) + u'/';
  return env;
}

// The initial settings as the package installs them beside the program.
void writeInitialSettings(const TempDir& dir) {
  for (const QString& name : SettingsFolder::fileNames())
    dir.write(QStringLiteral("prog/Config/") + name, "initial " + name.toUtf8());
}

TEST_P(Resolution, FirstMatchWins) {
  const FolderCase& c = GetParam();
  TempDir dir;
  const DataFolders::Environment env = environmentIn(dir);
  if (c.perUserExists)
    dir.mkdir(QStringLiteral("home/.config") + Sub);
  if (c.commonExists)
    dir.mkdir(QStringLiteral("xdg") + Sub);
  if (c.iniBesideProgram)
    dir.write(QStringLiteral("prog/tessaly.ini"));

  TDropSettings settings;
  DataFolders::resolve(settings, env);

  EXPECT_EQ(settings.ExeDirPath, env.exeDirPath);
  const QString expected =
      *c.dataFolder ? dir.file(QString::fromUtf8(c.dataFolder) + Sub) : env.exeDirPath;
  EXPECT_EQ(settings.MyAppDataPath, expected);
  const QString separator = expected.endsWith(u'/') ? QString() : QStringLiteral("/");
  EXPECT_EQ(settings.IniFilePath, expected + separator + QStringLiteral("tessaly.ini"));
  EXPECT_EQ(dir.exists(QStringLiteral("home/.config") + Sub), c.perUserExists || c.perUserCreated);
  EXPECT_EQ(dir.entries(QStringLiteral("prog")),
            c.iniBesideProgram ? QStringList{QStringLiteral("tessaly.ini")} : QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Folders, Resolution,
    testing::Values(FolderCase{"perUserFirst", true, true, true, "home/.config", false},
                    FolderCase{"onlyCommon", false, true, true, "xdg", false},
                    FolderCase{"portableCopy", false, false, true, "", false},
                    FolderCase{"firstStart", false, false, false, "home/.config", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataFolders, FirstStartCopiesTheInitialSettingsWhole) {
  TempDir dir;
  const DataFolders::Environment env = environmentIn(dir);
  writeInitialSettings(dir);
  dir.mkdir(QStringLiteral("prog/Config/sub"));
  const QStringList initialBefore = dir.entries(QStringLiteral("prog/Config"));

  TDropSettings settings;
  DataFolders::resolve(settings, env);

  const QString perUser = QStringLiteral("home/.config") + Sub;
  EXPECT_EQ(settings.MyAppDataPath, dir.file(perUser));
  EXPECT_EQ(dir.entries(perUser).size(), SettingsFolder::fileNames().size()) << "no subfolder";
  for (const QString& name : SettingsFolder::fileNames())
    EXPECT_EQ(dir.read(perUser + u'/' + name), "initial " + name.toUtf8()) << name.toStdString();
  EXPECT_EQ(dir.entries(QStringLiteral("prog")), QStringList{QStringLiteral("Config")});
  EXPECT_EQ(dir.entries(QStringLiteral("prog/Config")), initialBefore);
  EXPECT_EQ(dir.entries(QStringLiteral("home/.config/Orvanti")),
            QStringList{QStringLiteral("Brisken(x64)")})
      << "no half-made folder left beside it";
}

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
