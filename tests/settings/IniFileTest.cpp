#include "IniFile.h"
#include "FileSizeLimit.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct IntegerCase {
  const char* name;
  const char* text;
  std::optional<int> value;
};

class IntegerForms : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerForms, ParseLikeTheProfileFunctions) {
  EXPECT_EQ(IniFile::parseInteger(QString::fromUtf8(GetParam().text)), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Values, IntegerForms,
    testing::Values(IntegerCase{"decimal", "150", 150}, IntegerCase{"negative", "-1", -1},
                    IntegerCase{"plus", "+7", 7}, IntegerCase{"hexLower", "0x10", 16},
                    IntegerCase{"hexUpper", "0X1f", 31}, IntegerCase{"dollar", "$10", 16},
                    IntegerCase{"negativeHex", "-$10", -16},
                    IntegerCase{"allBitsSet", "$FFFFFFFF", -1},
                    IntegerCase{"intMax", "2147483647", 2147483647},
                    IntegerCase{"intMin", "-2147483648", -2147483647 - 1},
                    IntegerCase{"letters", "abc", std::nullopt},
                    IntegerCase{"empty", "", std::nullopt},
                    IntegerCase{"trailingGarbage", "12abc", std::nullopt},
                    IntegerCase{"innerBlank", "1 2", std::nullopt},
                    IntegerCase{"bareHexPrefix", "0x", std::nullopt},
                    IntegerCase{"doublePrefix", "0x0x10", std::nullopt},
                    IntegerCase{"decimalOverflow", "2147483648", std::nullopt},
                    IntegerCase{"hexOverflow", "$100000000", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniFile, ReadsValuesWhateverTheCaseOfTheNames) {
  TempDir dir;
  dir.write(QStringLiteral("a.ini"), "[window]\nLEFT=abc\ntop=0x10\nWidth=$10\nflag=2\n"
                                     "name=Meiryo UI\n[Condition]\nFont_Name=\xE6\x98\x8E\n");
  IniFile ini(dir.file(QStringLiteral("a.ini")));
  ASSERT_TRUE(ini.load());
  const QString w = QStringLiteral("Window");
  EXPECT_EQ(ini.readInteger(w, QStringLiteral("Left"), 150), 150);
  EXPECT_EQ(ini.readInteger(w, QStringLiteral("Top"), 150), 16);
  EXPECT_EQ(ini.readInteger(w, QStringLiteral("Width"), 340), 16);
  EXPECT_EQ(ini.readInteger(w, QStringLiteral("Height"), 500), 500);
  EXPECT_TRUE(ini.readBool(w, QStringLiteral("Flag"), false));
  EXPECT_TRUE(ini.readBool(w, QStringLiteral("Missing"), true));
  EXPECT_EQ(ini.readString(w, QStringLiteral("NAME"), QString()), QStringLiteral("Meiryo UI"));
  EXPECT_EQ(ini.readString(QStringLiteral("CONDITION"), QStringLiteral("font_name"), QString()),
            QStringLiteral("明"));
}

TEST(IniFile, ChangesKeepTheFileAsItWas) {
  TempDir dir;
  dir.write(QStringLiteral("a.ini"), "; shared settings\n"
                                     "\n"
                                     "[Window]\n"
                                     "top=7\n"
                                     "; set by hand\n"
                                     "Extra=keep me\n"
                                     "Left=5\n"
                                     "[Other]\n"
                                     "x=1\n"
                                     "; the end\n");
  IniFile ini(dir.file(QStringLiteral("a.ini")));
  ASSERT_TRUE(ini.load());
  ini.writeInteger(QStringLiteral("WINDOW"), QStringLiteral("Left"), 9);
  ini.writeInteger(QStringLiteral("Window"), QStringLiteral("Width"), 3);
  ini.writeString(QStringLiteral("New"), QStringLiteral("a"), QStringLiteral("b"));
  ini.writeInteger(QStringLiteral("Window"), QStringLiteral("TOP"), -2);
  ASSERT_TRUE(ini.save());
  EXPECT_EQ(dir.read(QStringLiteral("a.ini")), QByteArray("; shared settings\n"
                                                          "\n"
                                                          "\n"
                                                          "[Window]\n"
                                                          "top=-2\n"
                                                          "\n"
                                                          "; set by hand\n"
                                                          "Extra=keep me\n"
                                                          "Left=9\n"
                                                          "Width=3\n"
                                                          "\n"
                                                          "\n"
                                                          "[Other]\n"
                                                          "x=1\n"
                                                          "\n"
                                                          "\n"
                                                          "[New]\n"
                                                          "a=b\n"
                                                          "\n"
                                                          "; the end\n"));
}

TEST(IniFile, FailedSaveNamesTheFileAndLeavesItAsItWas) {
  TempDir dir;
  const QByteArray before("[Window]\nLeft=5\n");
  const QString path = dir.write(QStringLiteral("a.ini"), before);
  IniFile ini(path);
  ASSERT_TRUE(ini.load());
  ini.writeString(QStringLiteral("Window"), QStringLiteral("Left"), QString(200, u'7'));
  StoreResult result;
  {
    FileSizeLimit limit(100);
    result = ini.save();
  }
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error, std::errc::file_too_large);
  EXPECT_EQ(result.filePath, path);
  EXPECT_TRUE(result.message(0).contains(path));
  EXPECT_TRUE(result.message(1).startsWith(QStringLiteral("Could not save the settings file: ")));
  EXPECT_EQ(dir.read(QStringLiteral("a.ini")), before);
  EXPECT_EQ(dir.entries(), QStringList{QStringLiteral("a.ini")}) << "no temporary file left";
}

TEST(IniFile, ByteOrderMarkAndCrLfAreRead) {
  TempDir dir;
  dir.write(QStringLiteral("a.ini"), "\xEF\xBB\xBF[Window]\r\nLeft=12\r\n");
  IniFile ini(dir.file(QStringLiteral("a.ini")));
  ASSERT_TRUE(ini.load());
  EXPECT_EQ(ini.readInteger(QStringLiteral("Window"), QStringLiteral("Left"), 0), 12);
}

TEST(IniFile, MissingFileIsEmptyButAFolderIsAFailure) {
  TempDir dir;
  IniFile missing(dir.file(QStringLiteral("none/a.ini")));
  EXPECT_TRUE(missing.load());
  EXPECT_EQ(missing.readInteger(QStringLiteral("Window"), QStringLiteral("Left"), 150), 150);

  IniFile folder(dir.mkdir(QStringLiteral("b.ini")));
  const StoreResult result = folder.load();
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(result.filePath, dir.file(QStringLiteral("b.ini")));
}

} // namespace
