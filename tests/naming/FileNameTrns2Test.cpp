#include "FileNameTrns2.h"
#include "FooterFixture.h"
#include "ImmutableFlag.h"

namespace {

const QString DeleteFailedJa = QStringLiteral("フッター削除ができませんでした");

struct Trns2Case {
  const char* label;
  const char* dropped; // made with content "D"
  const char* other;   // made with content "T" when set
  int count;           // N, the number of footer characters
  int charClass;       // FStr_Num
  const char* flags;   // L LeftF_Flg, H zone 9 hidden, C FCopy_Flg, O FOver_Flg
  const char* after;   // the folder's listing afterwards
  bool message;
};

class FileNameTrns2Test : public FooterFixture {
protected:
  void SetUp() override {
    FooterFixture::SetUp();
    settings.HdrList = QStringList{QStringLiteral("（なし）"), QStringLiteral("_bak")};
    settings.SpFtStr = QStringLiteral("_kelpa_保護解除");
  }

  // Runs a case in its own subfolder and gives that folder's listing.
  QStringList run(const Trns2Case& c, const QString& sub) {
    settings.FStr_Num = c.charClass;
    const QString flags = QString::fromUtf8(c.flags);
    settings.LeftF_Flg = flags.contains(QLatin1Char('L'));
    settings.FldChkBx[8] = !flags.contains(QLatin1Char('H'));
    settings.FCopy_Flg = flags.contains(QLatin1Char('C'));
    settings.FOver_Flg = flags.contains(QLatin1Char('O'));
    const QString dropped = tmp.write(sub + QLatin1Char('/') + QString::fromUtf8(c.dropped), "D");
    if (c.other)
      tmp.write(sub + QLatin1Char('/') + QString::fromUtf8(c.other), "T");
    FileNameTrns2(ctx, 7, c.count - 1, dropped);
    return listing(sub);
  }
};

TEST_F(FileNameTrns2Test, DeletesFootersOfTheClassOrTheDeletionString) {
  // clang-format off
  const Trns2Case cases[] = {
      {"digits", "report_231215.docx", nullptr, 6, 0, "", "report_.docx:D", false},
      {"symbols and digits", "report_231215.docx", nullptr, 7, 1, "", "report.docx:D", false},
      {"underscore is no digit", "report_231215.docx", nullptr, 7, 0, "", "report_231215.docx:D", false},
      {"suffix goes along", "report_231215~01.docx", nullptr, 7, 1, "", "report.docx:D", false},
      {"suffix fails class 0", "report_231215~01.docx", nullptr, 7, 0, "", "report_231215~01.docx:D", false},
      {"suffix only with zone 9", "report_231215~01.docx", nullptr, 7, 1, "H", "report_23.docx:D", false},
      {"unknown extension is base", "report.final", nullptr, 6, 2, "", "report:D", false},
      {"name too short", "notes.docx", nullptr, 5, 2, "", "notes.docx:D", false},
      {"only ASCII belongs", "資料報告.docx", nullptr, 2, 2, "", "資料報告.docx:D", false},
      {"header list veto", "plan_bak.xlsx", nullptr, 4, 2, "", "plan_bak.xlsx:D", false},
      {"left footer and suffix", "231215_report~02.docx", nullptr, 7, 1, "L", "report.docx:D", false},
      {"left footer of letters", "report_x.docx", nullptr, 7, 1, "L", "report_x.docx:D", false},
      {"deletion string", "資料_kelpa_保護解除.xlsx", nullptr, 11, 3, "", "資料.xlsx:D", false},
      {"deletion string differs", "資料_kelpa_保護解除.xlsx", nullptr, 11, 3, "L", "資料_kelpa_保護解除.xlsx:D", false},
      {"empty base refused", "_231215~01.docx", nullptr, 7, 1, "", "_231215~01.docx:D", false},
      {"dot-dot name refused", "..5", nullptr, 1, 0, "", "..5:D", true},
      {"copy", "report_231215.docx", nullptr, 7, 1, "C", "report.docx:D|report_231215.docx:D", false},
      {"rename onto existing", "report_231215.docx", "report.docx", 7, 1, "", "report.docx:T|report_231215.docx:D", true},
      {"replacing rename", "report_231215.docx", "report.docx", 7, 1, "O", "report.docx:D", false},
      {"copy onto existing", "report_231215.docx", "report.docx", 7, 1, "C", "report.docx:T|report_231215.docx:D", true},
      {"replacing copy", "report_231215.docx", "report.docx", 7, 1, "CO", "report.docx:D|report_231215.docx:D", false},
  };
  // clang-format on
  int row = 0;
  for (const Trns2Case& c : cases) {
    SCOPED_TRACE(c.label);
    user.messages.clear();
    const QStringList after = run(c, QString::number(++row));
    EXPECT_EQ(after.join(QLatin1Char('|')), QString::fromUtf8(c.after));
    EXPECT_EQ(user.messages, c.message ? QStringList{DeleteFailedJa} : QStringList{});
  }
}

TEST_F(FileNameTrns2Test, ReplaceNeverDestroysTheFileADroppedLinkNames) {
  settings.FStr_Num = 1;
  settings.FOver_Flg = true;
  settings.FPrpty_Flg = true;
  const QString before = QStringLiteral("report.docx:content|report_231215.docx->report.docx");
  for (const bool byCopy : {false, true}) {
    SCOPED_TRACE(byCopy ? "replacing copy" : "replacing rename");
    const QString sub = byCopy ? QStringLiteral("copy") : QStringLiteral("rename");
    tmp.write(sub + QStringLiteral("/report.docx"), "content");
    const QString link = tmp.file(sub + QStringLiteral("/report_231215.docx"));
    std::filesystem::create_symlink("report.docx", link.toStdString());
    settings.FCopy_Flg = byCopy;
    user.messages.clear();

    FileNameTrns2(ctx, 7, 6, link);

    EXPECT_EQ(listing(sub).join(QLatin1Char('|')), before);
    EXPECT_EQ(user.messages, QStringList{DeleteFailedJa});
  }
  EXPECT_TRUE(property.checks.isEmpty());
}

TEST_F(FileNameTrns2Test, FoldersAreRenamedOnlyAndNeverChecked) {
  settings.FCopy_Flg = true;
  settings.FPrpty_Flg = true;
  tmp.write(QStringLiteral("Project_231215/inside.txt"), "I");
  FileNameTrns2(ctx, 7, 6, tmp.file(QStringLiteral("Project_231215")));
  EXPECT_EQ(listing(), QStringList{QStringLiteral("Project/")});
  EXPECT_EQ(listing(QStringLiteral("Project")), QStringList{QStringLiteral("inside.txt:I")});
  EXPECT_TRUE(property.checks.isEmpty());

  // A folder that cannot take its name: nothing, and no message.
  settings.FCopy_Flg = false;
  tmp.mkdir(QStringLiteral("Data_231215"));
  tmp.mkdir(QStringLiteral("Data"));
  FileNameTrns2(ctx, 7, 6, tmp.file(QStringLiteral("Data_231215")));
  EXPECT_TRUE(tmp.exists(QStringLiteral("Data_231215")));
  EXPECT_TRUE(user.messages.isEmpty());
}

TEST_F(FileNameTrns2Test, PropertyCheckFollowsEverySuccessOnAFile) {
  settings.FPrpty_Flg = true;
  const QString renamed = tmp.write(QStringLiteral("a_231215.docx"));
  FileNameTrns2(ctx, 7, 6, renamed);
  settings.FCopy_Flg = true;
  const QString copied = tmp.write(QStringLiteral("b_231215.docx"));
  FileNameTrns2(ctx, 7, 6, copied);
  settings.FCopy_Flg = false;
  settings.FOver_Flg = true;
  tmp.write(QStringLiteral("c.docx"));
  FileNameTrns2(ctx, 7, 6, tmp.write(QStringLiteral("c_231215.docx")));
  using Check = RecordingPropertyCheckPort::Check;
  EXPECT_EQ(property.checks, (QList<Check>{{7, tmp.file(QStringLiteral("a.docx"))},
                                           {7, tmp.file(QStringLiteral("b.docx"))},
                                           {7, tmp.file(QStringLiteral("c.docx"))}}));

  // No check after a failure or when nothing was deleted.
  settings.FOver_Flg = false;
  tmp.write(QStringLiteral("d.docx"));
  FileNameTrns2(ctx, 7, 6, tmp.write(QStringLiteral("d_231215.docx")));
  FileNameTrns2(ctx, 7, 6, tmp.write(QStringLiteral("e_2312xx.docx")));
  EXPECT_EQ(property.checks.size(), 3);

  settings.FPrpty_Flg = false;
  FileNameTrns2(ctx, 7, 6, tmp.write(QStringLiteral("f_231215.docx")));
  EXPECT_EQ(property.checks.size(), 3);
}

TEST_F(FileNameTrns2Test, ADroppedFileThatStaysAfterAReplacingRenameIsReported) {
  settings.FOver_Flg = true;
  settings.FPrpty_Flg = true;
  tmp.write(QStringLiteral("report.docx"), "T");
  const QString dropped = tmp.write(QStringLiteral("report_231215.docx"), "D");
  // The content can be copied over the name in use, but the dropped file
  // cannot be removed afterwards.
  ASSERT_TRUE(setImmutable(dropped, true))
      << "needs the immutable flag: root, on a file system that has it (ext4, xfs, btrfs)";
  FileNameTrns2(ctx, 7, 6, dropped);
  setImmutable(dropped, false);
  EXPECT_EQ(listing(),
            (QStringList{QStringLiteral("report.docx:D"), QStringLiteral("report_231215.docx:D")}));
  EXPECT_EQ(user.messages, QStringList{DeleteFailedJa});
  EXPECT_TRUE(property.checks.isEmpty());
}

TEST_F(FileNameTrns2Test, MessageInEnglish) {
  settings.LangNum = 1;
  tmp.write(QStringLiteral("report.docx"));
  FileNameTrns2(ctx, 7, 6, tmp.write(QStringLiteral("report_231215.docx")));
  EXPECT_EQ(user.messages, QStringList{QStringLiteral("Failed to delete the footer.")});
}

} // namespace
