#include "PublishedShellLinkSample.h"
#include "QtPrinters.h"
#include "ShellItemWriter.h"
#include "ShellLinkWriter.h"
#include "TLinkFileInfo.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

void expectCleared(const TLinkFileInfo& info, const char* what) {
  EXPECT_TRUE(info.Filename.isEmpty()) << what;
  EXPECT_TRUE(info.WorkDir.isEmpty()) << what;
  EXPECT_TRUE(info.Arguments.isEmpty()) << what;
  EXPECT_EQ(info.Hotkey, 0) << what;
  EXPECT_EQ(info.ShowCmd, 0) << what;
}

TEST(GetLinkFileInfo, ReadsTheFieldsOfAShortcut) {
  TempDir dir;
  ShellLinkWriter link;
  link.idList = true;
  link.localBasePath = "C:\\Docs\\plan.docx";
  link.workingDir = QStringLiteral("C:\\Docs");
  link.arguments = QStringLiteral(" \t/p \"x y\"  ");
  link.hotKey = 0x0641;
  link.showCommand = 3;

  const TLinkFileInfo info =
      GetLinkFileInfo(dir.write(QStringLiteral("plan.lnk"), link.build()), 1252);

  EXPECT_EQ(info.Filename, QStringLiteral("C:\\Docs\\plan.docx"));
  EXPECT_EQ(info.WorkDir, QStringLiteral("C:\\Docs"));
  EXPECT_EQ(info.Arguments, QStringLiteral("/p \"x y\""));
  EXPECT_EQ(info.Hotkey, 0x0641);
  EXPECT_EQ(info.ShowCmd, 3);
}

QByteArray shortcutBytes(const std::function<void(ShellLinkWriter&)>& set) {
  ShellLinkWriter link;
  set(link);
  return link.build();
}

// The target as the shell gives it: the network form first, then the local
// path, then the relative path taken from the shortcut's own folder, then
// the path the item ID list names.
TEST(GetLinkFileInfo, TargetIsTheNetworkFormThenLocalThenRelativeThenTheItemList) {
  TempDir dir;
  const struct {
    const char* what;
    QByteArray data;
    QString expected;
  } rows[] = {
      {"network form over the local path", shortcutBytes([](ShellLinkWriter& l) {
         l.localBasePath = "Z:\\";
         l.netName = "\\\\fileserver\\hr";
         l.commonPathSuffix = "salaries\\2024.xlsx";
       }),
       QStringLiteral("\\\\fileserver\\hr\\salaries\\2024.xlsx")},
      {"local base path and suffix", shortcutBytes([](ShellLinkWriter& l) {
         l.localBasePath = "C:\\Share\\";
         l.commonPathSuffix = "a\\b.txt";
         l.relativePath = QStringLiteral("..\\ignored.txt");
       }),
       QStringLiteral("C:\\Share\\a\\b.txt")},
      {"unicode local base path", shortcutBytes([](ShellLinkWriter& l) {
         l.localBasePath = "C:\\????.txt";
         l.localBasePathUnicode = QStringLiteral("C:\\「秘」計画.txt");
       }),
       QStringLiteral("C:\\「秘」計画.txt")},
      {"network share and suffix", shortcutBytes([](ShellLinkWriter& l) {
         l.netName = "\\\\server\\share";
         l.commonPathSuffix = "dir\\f.doc";
       }),
       QStringLiteral("\\\\server\\share\\dir\\f.doc")},
      {"relative path in the shortcut's folder", shortcutBytes([](ShellLinkWriter& l) {
         l.relativePath = QStringLiteral(".\\rel.txt");
         l.unicodeStrings = false;
       }),
       dir.file(QStringLiteral("links/rel.txt"))},
      {"relative path up and down", shortcutBytes([](ShellLinkWriter& l) {
         l.relativePath = QStringLiteral("..\\docs\\2024\\plan.txt");
       }),
       dir.file(QStringLiteral("docs/2024/plan.txt"))},
      {"relative path over the item list", shortcutBytes([](ShellLinkWriter& l) {
         l.idListItems = publishedSampleItems();
         l.relativePath = QStringLiteral("a.txt");
       }),
       dir.file(QStringLiteral("links/a.txt"))},
      {"item list only", shortcutBytes([](ShellLinkWriter& l) {
         l.idListItems = publishedSampleItems();
         l.workingDir = QStringLiteral("C:\\test");
       }),
       QStringLiteral("C:\\test\\a.txt")},
  };
  for (const auto& row : rows) {
    const TLinkFileInfo info =
        GetLinkFileInfo(dir.write(QStringLiteral("links/t.lnk"), row.data), 1252);
    EXPECT_EQ(info.Filename, row.expected) << row.what;
  }
}

// 8-bit strings are read in the code page the shortcut declares (its console
// block names the code pages of the system that wrote it), else in the ANSI
// code page given.
TEST(GetLinkFileInfo, EightBitStringsFollowTheDeclaredElseTheGivenCodePage) {
  const QByteArray shiftJisPath = QByteArray::fromHex("433a5c8ed093e08e9197bf5c955c2e786c73");
  const QString japanese = QStringLiteral("C:\\社内資料\\表.xls");
  const QByteArray westernPath = "C:\\Jos\xe9\\R\xe9sum\xe9.doc";
  const QString western = QStringLiteral("C:\\José\\Résumé.doc");
  const struct {
    const char* what;
    QByteArray path;
    std::optional<uint32_t> console;
    int given;
    QString expected;
  } rows[] = {
      {"Shift-JIS in the given 932", shiftJisPath, {}, 932, japanese},
      {"Western in the given 1252", westernPath, {}, 1252, western},
      {"Western console code page over the given", westernPath, 850, 932, western},
      {"Japanese console code page over the given", shiftJisPath, 932, 1252, japanese},
      {"unknown console code page", shiftJisPath, 12345, 932, japanese},
  };
  TempDir dir;
  for (const auto& row : rows) {
    ShellLinkWriter link;
    link.localBasePath = row.path;
    link.workingDir = QString::fromLatin1(row.path); // a counted string, also 8-bit
    link.unicodeStrings = false;
    link.consoleCodePage = row.console;
    const TLinkFileInfo info =
        GetLinkFileInfo(dir.write(QStringLiteral("cp.lnk"), link.build()), row.given);
    EXPECT_EQ(info.Filename, row.expected) << row.what;
    EXPECT_EQ(info.WorkDir, row.expected) << row.what;
  }
}

TEST(GetLinkFileInfo, PublishedSampleReadsAsItsTarget) {
  TempDir dir;
  const TLinkFileInfo info =
      GetLinkFileInfo(dir.write(QStringLiteral("a.lnk"), publishedShellLinkSample()), 1252);
  EXPECT_EQ(info.Filename, QStringLiteral("C:\\test\\a.txt"));
  EXPECT_EQ(info.WorkDir, QStringLiteral("C:\\test"));
  EXPECT_EQ(info.ShowCmd, 1);
}

// The file-system items of the list: the drive, then each folder and the file
// by its long name; a list the shell cannot turn into a path gives none.
TEST(GetLinkFileInfo, ItemListNamesTheDriveFoldersAndFileByTheirLongNames) {
  namespace S = ShellItemWriter;
  const QByteArray driveC = S::myComputer() + S::drive("C:\\");
  const struct {
    const char* what;
    QByteArray items;
    QString expected;
  } rows[] = {
      {"long names, 8.1 and later",
       driveC + S::fileEntry("8AB4~1", QStringLiteral("「秘」資料"), true) +
           S::fileEntry("2024~1.DOC", QStringLiteral("2024年 計画.docx"), false),
       QStringLiteral("C:\\「秘」資料\\2024年 計画.docx")},
      {"long names, XP",
       driveC + S::fileEntry("PROGRA~1", QStringLiteral("Program Files"), true, 3) +
           S::fileEntry("REPORT~1.XLS", QStringLiteral("Report 2023.xlsx"), false, 3),
       QStringLiteral("C:\\Program Files\\Report 2023.xlsx")},
      {"long names, 7",
       driveC + S::fileEntry("ABCDEF~1", QStringLiteral("abcdefghij"), true, 8) +
           S::fileEntry("X.TXT", QStringLiteral("x.txt"), false, 8),
       QStringLiteral("C:\\abcdefghij\\x.txt")},
      {"older items without extension block",
       driveC + S::fileEntry("Old Folder", QString(), true, 0) +
           S::fileEntry("notes.txt", QString(), false, 0),
       QStringLiteral("C:\\Old Folder\\notes.txt")},
      {"unicode primary names",
       driveC + S::unicodeFileEntry(QStringLiteral("Ünïcode"), true) +
           S::unicodeFileEntry(QStringLiteral("名前.txt"), false),
       QStringLiteral("C:\\Ünïcode\\名前.txt")},
      {"drive only", driveC, QStringLiteral("C:\\")},
      {"not under My Computer",
       S::rootFolder("{450D8FBA-AD25-11D0-98A8-0800361B1103}") +
           S::fileEntry("A.TXT", QStringLiteral("a.txt"), false),
       QString()},
      {"no root item", S::fileEntry("A.TXT", QStringLiteral("a.txt"), false), QString()},
      {"control panel item after the drive",
       driveC + QByteArray::fromHex("0600"
                                    "71000000"),
       QString()},
  };
  TempDir dir;
  for (const auto& row : rows) {
    ShellLinkWriter link;
    link.idListItems = row.items;
    link.workingDir = QStringLiteral("C:\\w");
    const TLinkFileInfo info =
        GetLinkFileInfo(dir.write(QStringLiteral("items.lnk"), link.build()), 932);
    EXPECT_EQ(info.Filename, row.expected) << row.what;
    EXPECT_EQ(info.WorkDir, QStringLiteral("C:\\w")) << row.what;
  }
}

TEST(GetLinkFileInfo, ExtensionIsComparedIgnoringCase) {
  TempDir dir;
  ShellLinkWriter link;
  link.localBasePath = "C:\\x.txt";
  const QByteArray data = link.build();
  EXPECT_EQ(GetLinkFileInfo(dir.write(QStringLiteral("Mixed.LnK"), data), 1252).Filename,
            QStringLiteral("C:\\x.txt"));
  expectCleared(GetLinkFileInfo(dir.write(QStringLiteral("shortcut.lnk.txt"), data), 1252),
                "other extension");
  expectCleared(GetLinkFileInfo(dir.write(QStringLiteral("lnk"), data), 1252), "no extension");
}

TEST(GetLinkFileInfo, AnythingButAReadableShortcutGivesTheClearedRecord) {
  TempDir dir;
  ShellLinkWriter link;
  link.localBasePath = "C:\\x.txt";
  link.workingDir = QStringLiteral("C:\\");
  link.hotKey = 5;
  QByteArray cut = link.build();
  cut.chop(8); // the working folder string now runs past the end

  QByteArray hugeLinkInfo = link.build();
  hugeLinkInfo[0x4C] = '\xFF';
  hugeLinkInfo[0x4D] = '\xFF';
  hugeLinkInfo[0x4E] = '\xFF';
  hugeLinkInfo[0x4F] = '\x7F';

  const struct {
    const char* what;
    QString path;
  } rows[] = {
      {"text file", dir.write(QStringLiteral("text.lnk"), "not a shortcut at all, just text\n")},
      {"empty file", dir.write(QStringLiteral("empty.lnk"), QByteArray())},
      {"truncated shortcut", dir.write(QStringLiteral("cut.lnk"), cut)},
      {"link info larger than the file", dir.write(QStringLiteral("huge.lnk"), hugeLinkInfo)},
      {"missing file", dir.file(QStringLiteral("missing.lnk"))},
      {"folder", dir.mkdir(QStringLiteral("folder.lnk"))},
  };
  for (const auto& row : rows)
    expectCleared(GetLinkFileInfo(row.path, 1252), row.what);
}

} // namespace
