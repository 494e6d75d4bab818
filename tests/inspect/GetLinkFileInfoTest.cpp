#include "ShellLinkWriter.h"
#include "TLinkFileInfo.h"
#include "TempDir.h"

#include <gtest/gtest.h>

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

  const TLinkFileInfo info = GetLinkFileInfo(dir.write(QStringLiteral("plan.lnk"), link.build()));

  EXPECT_EQ(info.Filename, QStringLiteral("C:\\Docs\\plan.docx"));
  EXPECT_EQ(info.WorkDir, QStringLiteral("C:\\Docs"));
  EXPECT_EQ(info.Arguments, QStringLiteral("/p \"x y\""));
  EXPECT_EQ(info.Hotkey, 0x0641);
  EXPECT_EQ(info.ShowCmd, 3);
}

TEST(GetLinkFileInfo, TargetComesFromLocalPathThenNetworkThenRelativePath) {
  TempDir dir;
  const auto make = [](auto set) {
    ShellLinkWriter link;
    set(link);
    return link.build();
  };
  const struct {
    const char* what;
    QByteArray data;
    QString expected;
  } rows[] = {
      {"local base path and suffix", make([](ShellLinkWriter& l) {
         l.localBasePath = "C:\\Share\\";
         l.commonPathSuffix = "a\\b.txt";
         l.relativePath = QStringLiteral("..\\ignored.txt");
       }),
       QStringLiteral("C:\\Share\\a\\b.txt")},
      {"8-bit path in code page 932", make([](ShellLinkWriter& l) {
         l.localBasePath = QByteArray::fromHex("433a5c8ed093e08e9197bf5c61");
       }),
       QStringLiteral("C:\\社内資料\\a")},
      {"unicode local base path", make([](ShellLinkWriter& l) {
         l.localBasePath = "C:\\????.txt";
         l.localBasePathUnicode = QStringLiteral("C:\\「秘」計画.txt");
       }),
       QStringLiteral("C:\\「秘」計画.txt")},
      {"network share and suffix", make([](ShellLinkWriter& l) {
         l.netName = "\\\\server\\share";
         l.commonPathSuffix = "dir\\f.doc";
       }),
       QStringLiteral("\\\\server\\share\\dir\\f.doc")},
      {"relative path only", make([](ShellLinkWriter& l) {
         l.relativePath = QStringLiteral(".\\rel.txt");
         l.unicodeStrings = false;
       }),
       QStringLiteral(".\\rel.txt")},
  };
  for (const auto& row : rows) {
    const TLinkFileInfo info = GetLinkFileInfo(dir.write(QStringLiteral("t.lnk"), row.data));
    EXPECT_EQ(info.Filename, row.expected) << row.what;
  }
}

TEST(GetLinkFileInfo, ExtensionIsComparedIgnoringCase) {
  TempDir dir;
  ShellLinkWriter link;
  link.localBasePath = "C:\\x.txt";
  const QByteArray data = link.build();
  EXPECT_EQ(GetLinkFileInfo(dir.write(QStringLiteral("Mixed.LnK"), data)).Filename,
            QStringLiteral("C:\\x.txt"));
  expectCleared(GetLinkFileInfo(dir.write(QStringLiteral("shortcut.lnk.txt"), data)),
                "other extension");
  expectCleared(GetLinkFileInfo(dir.write(QStringLiteral("lnk"), data)), "no extension");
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
    expectCleared(GetLinkFileInfo(row.path), row.what);
}

} // namespace
