#include "ListFiles.h"
#include "ListFileFormat.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

const QByteArray Bom("\xEF\xBB\xBF");

QStringList list(std::initializer_list<const char*> entries) {
  QStringList result;
  for (const char* entry : entries)
    result << QString::fromUtf8(entry);
  return result;
}

struct DecodeCase {
  const char* name;
  QByteArray bytes;
  std::optional<QStringList> entries;
};

class Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Decode, LinesBecomeEntries) {
  EXPECT_EQ(ListFileFormat::decode(GetParam().bytes), GetParam().entries);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, Decode,
    testing::Values(DecodeCase{"bomCrLf", Bom + "「秘」\r\n_x\r\n", list({"「秘」", "_x"})},
                    DecodeCase{"noBomLf", "「秘」\n_x\n", list({"「秘」", "_x"})},
                    DecodeCase{"crOnly", "a\rb\r", list({"a", "b"})},
                    DecodeCase{"mixedLineEnds", "a\r\nb\nc\rd", list({"a", "b", "c", "d"})},
                    DecodeCase{"emptyMiddleLine", "a\r\n\r\nb\r\n", list({"a", "", "b"})},
                    DecodeCase{"noFinalLineBreak", "a\r\nb", list({"a", "b"})},
                    DecodeCase{"untrimmed", " a \r\n\t\r\n", list({" a ", "\t"})},
                    DecodeCase{"onlyALineBreak", "\r\n", list({""})},
                    DecodeCase{"empty", "", QStringList()},
                    DecodeCase{"onlyBom", Bom, QStringList()},
                    DecodeCase{"utf16WithBom",
                               QByteArray("\xFF\xFE"
                                          "a\0\r\0\n\0b\0",
                                          10),
                               list({"a", "b"})},
                    DecodeCase{"invalidUtf8", "a\xFF\xFE\xFD\r\n", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ListFileFormat, WritesBomAndCrLfAfterEveryLine) {
  EXPECT_EQ(ListFileFormat::encode(list({"（なし）", "", " a"})),
            Bom + QByteArray("（なし）\r\n\r\n a\r\n"));
  EXPECT_EQ(ListFileFormat::encode({}), Bom);
  const QStringList entries = list({"x", "", "y "});
  EXPECT_EQ(ListFileFormat::decode(ListFileFormat::encode(entries)), entries);
}

class ListFilesTest : public testing::Test {
protected:
  ListFilesTest() { s.MyAppDataPath = dir.path(); }
  TempDir dir;
  TDropSettings s;
};

TEST_F(ListFilesTest, UnreadableFilesFallBackToBuiltInEntries) {
  dir.write(QStringLiteral("$uFtr_Name.Txt"), "bad\xFF\r\n"); // undecodable counts as unreadable
  s.FTR_StrNum = 3;
  s.FTRBk_StrNum = 5;
  s.HdrList = list({"old"});
  ListFiles::loadHeaderList(s);
  ListFiles::loadDeletionAndFooterLists(s);

  EXPECT_TRUE(s.HdrList.isEmpty());
  EXPECT_EQ(s.SlotList, list({"「秘」"}));
  EXPECT_EQ(s.FtrList, list({"_kelpa_保護解除"}));
  EXPECT_EQ(s.FTR_StrNum, 0);
  EXPECT_EQ(s.SpFtStr, QStringLiteral("_kelpa_保護解除"));
  EXPECT_EQ(s.FtrBkList, list({"_yymmdd", "(yymmdd)", "_yyyymmdd", "(yyyymmdd)", "_yymm", "(yymm)",
                               "_yyyymm", "(yyyymm)", "_mmdd", "(mmdd)", "_bak", "(bak)", "_org",
                               "(org)", "_old", "(old)"}));
  EXPECT_EQ(s.FTRBk_StrNum, 0);
  EXPECT_EQ(dir.entries(), QStringList{QStringLiteral("$uFtr_Name.Txt")}) << "nothing written";
}

TEST_F(ListFilesTest, FilesOfTheCurrentLanguageAreRead) {
  for (const QString& suffix : {QString(), QStringLiteral("_ENU")}) {
    dir.write(QStringLiteral("$uHdr_Name") + suffix + QStringLiteral(".Txt"),
              "h" + suffix.toUtf8());
    dir.write(QStringLiteral("$uFtr_Name") + suffix + QStringLiteral(".Txt"),
              "a\nb\nf" + suffix.toUtf8());
    dir.write(QStringLiteral("$uFtrBk_Name") + suffix + QStringLiteral(".Txt"),
              "k" + suffix.toUtf8());
  }
  s.LangNum = 2; // any value but 0 is English
  s.FTR_StrNum = 2;
  s.FTRBk_StrNum = 7;
  ListFiles::loadHeaderList(s);
  ListFiles::loadDeletionAndFooterLists(s);
  EXPECT_EQ(s.HdrList, list({"h_ENU"}));
  EXPECT_EQ(s.SlotList, s.HdrList);
  EXPECT_EQ(s.SpFtStr, QStringLiteral("f_ENU"));
  EXPECT_EQ(s.FtrBkList, list({"k_ENU"}));
  EXPECT_EQ(s.FTR_StrNum, 2);
  EXPECT_EQ(s.FTRBk_StrNum, 7) << "only a fallback resets the index";
}

struct CaptionCase {
  const char* name;
  int langNum;
  const char* deletionFile; // nullptr: no file
  int index;
  const char* caption;
  const char* shownText;
};

class Caption : public ListFilesTest, public testing::WithParamInterface<CaptionCase> {};

TEST_P(Caption, FourthDeletionChoice) {
  const CaptionCase& c = GetParam();
  s.LangNum = c.langNum;
  if (c.deletionFile)
    dir.write(ListFiles::fileName(ListFiles::List::SpecialDeletion, c.langNum), c.deletionFile);
  s.FTR_StrNum = c.index;
  ListFiles::loadDeletionAndFooterLists(s);
  EXPECT_EQ(ListFiles::deletionChoiceCaption(s), QString::fromUtf8(c.caption));
  EXPECT_EQ(s.SpFtStr, QString::fromUtf8(c.shownText));
}

INSTANTIATE_TEST_SUITE_P(
    Choices, Caption,
    testing::Values(CaptionCase{"builtInJapanese", 0, nullptr, 4, "_kelpa_保護解除(11文字)",
                                "_kelpa_保護解除"},
                    CaptionCase{"builtInEnglish", 1, nullptr, 0, "_kelpa_Unprotected(18Char)",
                                "_kelpa_Unprotected"},
                    CaptionCase{"chosenEntry", 0, "_old\n_保護\n", 1, "_保護(3文字)", "_保護"},
                    CaptionCase{"indexPastTheList", 0, "_a\n_b\n", 5, "_kelpa_保護解除", ""},
                    CaptionCase{"noSelectionEnglish", 1, "_a\n", -1, "_kelpa_Unprotected", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListFilesTest, SavesAreSkippedWhileTheLanguageChanges) {
  s.HdrList = list({"（なし）", "「秘」"});
  ASSERT_TRUE(ListFiles::save(s, ListFiles::List::Header));
  EXPECT_EQ(dir.read(QStringLiteral("$uHdr_Name.Txt")), Bom + QByteArray("（なし）\r\n「秘」\r\n"));

  // The switch writes the lists of the language being left, then blocks every save.
  s.LangNum = 1;
  s.LangChg = true;
  s.FtrList = list({"_a"});
  ASSERT_TRUE(ListFiles::write(s, ListFiles::List::SpecialDeletion, 0));
  ASSERT_TRUE(ListFiles::save(s, ListFiles::List::Header));
  EXPECT_EQ(dir.read(QStringLiteral("$uFtr_Name.Txt")), Bom + QByteArray("_a\r\n"));
  EXPECT_EQ(dir.entries(), list({"$uFtr_Name.Txt", "$uHdr_Name.Txt"}));
}

TEST_F(ListFilesTest, FailedWriteNamesTheFile) {
  s.MyAppDataPath = dir.file(QStringLiteral("missing/"));
  const StoreResult result = ListFiles::write(s, ListFiles::List::FooterAddition, 1);
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(result.filePath, dir.file(QStringLiteral("missing/$uFtrBk_Name_ENU.Txt")));
}

} // namespace
