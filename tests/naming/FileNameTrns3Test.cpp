/*
 * Tests FileNameTrns3, which adds a footer or a stamp to the name of a dropped file or folder,
 * either by renaming it or, with FCopy_Flg, by making a numbered backup copy beside it. Each table
 * case sets the four footer flags, writes its files into a fresh subfolder, calls FileNameTrns3 on
 * the dropped file and compares the resulting listing and user messages. The scenario tests below
 * cover links, backup-number exhaustion, folders and names that grow too long.
 */
#include "FileNameTrns3.h"
#include "FooterFixture.h"

namespace {

// One row of the footer table. The expected listing is written as name:content entries joined by
// '|', and an empty message means no message may be shown.
struct Trns3Case {
  const char* label;
  const char* dropped; // made with content "D"
  const char* others;  // "|"-separated names made with content "T"
  const char* footer;
  const char* flags; // L LeftF_Flg, X FExchg_Flg, C FCopy_Flg, O FOver_Flg
  const char* after; // the folder's listing afterwards
  const char* message;
};

class FileNameTrns3Test : public FooterFixture {
protected:
  // Each flag letter is mapped to its setting, so a case with "" clears all four flags instead of
  // inheriting the previous row's flags. The dropped file gets content D and the others get T, so
  // the listing shows which file ended up where.
  QStringList run(const Trns3Case& c, const QString& sub) {
    const QString flags = QString::fromUtf8(c.flags);
    settings.LeftF_Flg = flags.contains(QLatin1Char('L'));
    settings.FExchg_Flg = flags.contains(QLatin1Char('X'));
    // C makes a backup copy instead of renaming. The copy takes the first free name among the
    // footered name, ~01, ~02 and so on, so a dropped report_bak.docx yields report_bak~01.docx,
    // and with L the number still follows the name, as in _bakreport~01.docx.
    settings.FCopy_Flg = flags.contains(QLatin1Char('C'));
    // O lets a rename or copy replace an existing file of the target name. Without it the rename
    // fails with RenameFailed and both files stay.
    settings.FOver_Flg = flags.contains(QLatin1Char('O'));
    const QString prefix = sub + QLatin1Char('/');
    const QString dropped = tmp.write(prefix + QString::fromUtf8(c.dropped), "D");
    // Empty pieces are skipped, so a case with no others creates nothing extra.
    for (const QString& other :
         QString::fromUtf8(c.others).split(QLatin1Char('|'), Qt::SkipEmptyParts))
      tmp.write(prefix + other, "T");
    FileNameTrns3(ctx, 9, QString::fromUtf8(c.footer), dropped);
    return listing(sub);
  }
};

// Expected text when a file rename fails: after a rename onto an existing name without O, a footer
// that holds a slash, or a link whose rename would overwrite the file it names.
const char* const RenameFailed = "ファイルのリネームができませんでした";

// A footer already at the end, even in another letter case or followed by ~NN, is not added again;
// the name is rewritten in the footer's case and the suffix is dropped. Without X an older stamp
// is kept and the new one appended. With X a plain stamp is exchanged only when it is older, while
// a stamp with ~NN is exchanged when the new stamp has a greater digit at any position: 240101~03
// is exchanged but 231216~03 stays. Fixed text is never exchanged.
TEST_F(FileNameTrns3Test, AddsFootersAndDateStampsToFiles) {
  // clang-format off
  const Trns3Case cases[] = {
      {"date stamp", "report.docx", "", "_yymmdd", "", "report_231215.docx:D", ""},
      {"long date in brackets", "report.docx", "", "(yyyymmdd)", "", "report(20231215).docx:D", ""},
      {"fixed text", "report.docx", "", "_bak", "", "report_bak.docx:D", ""},
      {"left", "report.docx", "", "_bak", "L", "_bakreport.docx:D", ""},
      {"no token", "report.docx", "", "_v1", "", "report_v1.docx:D", ""},
      {"unknown extension", "notes.final", "", "_bak", "", "notes.final_bak:D", ""},
      {"same stamp again", "report_231215.docx", "", "_yymmdd", "", "report_231215.docx:D", ""},
      {"same footer ignoring case", "Report_BAK.docx", "", "_bak", "", "Report_bak.docx:D", ""},
      {"same footer with suffix", "report_bak~01.docx", "", "_bak", "", "report_bak.docx:D", ""},
      {"same footer on the left", "_BAKreport~01.docx", "", "_bak", "L", "_bakreport.docx:D", ""},
      {"older stamp exchanged", "report_231201.docx", "", "_yymmdd", "X", "report_231215.docx:D", ""},
      {"older stamp kept", "report_231201.docx", "", "_yymmdd", "", "report_231201_231215.docx:D", ""},
      {"newer stamp stays", "report_240101.docx", "", "_yymmdd", "X", "report_240101_231215.docx:D", ""},
      {"stamp with suffix exchanged", "report_231201~03.docx", "", "_yymmdd", "X", "report_231215.docx:D", ""},
      {"any greater digit counts with suffix", "report_240101~03.docx", "", "_yymmdd", "X", "report_231215.docx:D", ""},
      {"no greater digit with suffix", "report_231216~03.docx", "", "_yymmdd", "X", "report_231216~03_231215.docx:D", ""},
      {"fixed text never exchanges", "report_1.docx", "", "_2", "X", "report_1_2.docx:D", ""},
      {"left stamp exchanged", "_231201report.docx", "", "_yymmdd", "LX", "_231215report.docx:D", ""},
      {"left stamp with suffix", "_231201report~02.docx", "", "_yymmdd", "LX", "_231215report~02.docx:D", ""},
      {"letters are no stamp", "report_2312ab.docx", "", "_yymmdd", "X", "report_2312ab_231215.docx:D", ""},
      {"rename onto existing", "report.docx", "report_bak.docx", "_bak", "", "report.docx:D|report_bak.docx:T", RenameFailed},
      {"replace existing", "report.docx", "report_bak.docx", "_bak", "O", "report.docx:D|report_bak.docx:D", ""},
      {"slash in footer", "report.docx", "", "_a/b", "", "report.docx:D", RenameFailed},
      {"backup", "report.docx", "", "_bak", "CO", "report.docx:D|report_bak.docx:D", ""},
      {"backup numbers", "report.docx", "report_bak.docx|report_bak~01.docx", "_bak", "C", "report.docx:D|report_bak.docx:T|report_bak~01.docx:T|report_bak~02.docx:D", ""},
      {"backup of a backup", "report_bak.docx", "", "_bak", "C", "report_bak.docx:D|report_bak~01.docx:D", ""},
      {"left backup numbers", "report.docx", "_bakreport.docx", "_bak", "LC", "_bakreport.docx:T|_bakreport~01.docx:D|report.docx:D", ""},
  };
  // clang-format on
  int row = 0;
  for (const Trns3Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Cleared for each row so that a row's expected message is compared on its own.
    user.messages.clear();
    // Each row runs in its own numbered subfolder, so files from earlier rows never collide with
    // its names.
    const QStringList after = run(c, QString::number(++row));
    EXPECT_EQ(after.join(QLatin1Char('|')), QString::fromUtf8(c.after));
    EXPECT_EQ(user.messages.join(QLatin1Char('|')), QString::fromUtf8(c.message));
  }
  // No footer row triggers a property check, whatever its flags.
  EXPECT_TRUE(property.checks.isEmpty());
}

// The dropped link report.docx points at report_bak.docx, the very name the footer produces. Even
// with FOver_Flg the rename is refused, so both the link and its target survive unchanged.
TEST_F(FileNameTrns3Test, ReplaceNeverDestroysTheFileADroppedLinkNames) {
  settings.FOver_Flg = true;
  tmp.write(QStringLiteral("report_bak.docx"), "content");
  const QString link = tmp.file(QStringLiteral("report.docx"));
  std::filesystem::create_symlink("report_bak.docx", link.toStdString());

  FileNameTrns3(ctx, 9, QStringLiteral("_bak"), link);

  EXPECT_EQ(listing(), (QStringList{QStringLiteral("report.docx->report_bak.docx"),
                                    QStringLiteral("report_bak.docx:content")}));
  EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(RenameFailed)});
}

TEST_F(FileNameTrns3Test, ExchangeNeedsAClassSetting) {
  settings.FExchg_Flg = true;
  settings.FStr_Num = 3; // the deletion string: only stamps with a suffix are exchanged
  // a_231201 has no suffix: its stamp is kept and the new one is appended.
  FileNameTrns3(ctx, 9, QStringLiteral("_yymmdd"), tmp.write(QStringLiteral("a_231201.docx")));
  // b_231201~01 has a suffix: it loses both its stamp and the suffix.
  FileNameTrns3(ctx, 9, QStringLiteral("_yymmdd"), tmp.write(QStringLiteral("b_231201~01.docx")));
  EXPECT_EQ(tmp.entries(),
            (QStringList{QStringLiteral("a_231201_231215.docx"), QStringLiteral("b_231215.docx")}));
}

// r_bak.txt plus ~01 to ~98 fill every backup name, so after 99 candidates the copy gives up with
// the English message that LangNum 1 selects. The count of 100 entries (r.txt, r_bak.txt and the
// 98 numbered files) shows nothing else was written.
TEST_F(FileNameTrns3Test, BackupEndsWhenAllNumbersAreTaken) {
  settings.FCopy_Flg = true;
  settings.LangNum = 1;
  tmp.write(QStringLiteral("r_bak.txt"));
  for (int i = 1; i <= 98; ++i)
    tmp.write(QStringLiteral("r_bak~%1.txt").arg(i, 2, 10, QLatin1Char('0')));
  FileNameTrns3(ctx, 9, QStringLiteral("_bak"), tmp.write(QStringLiteral("r.txt")));
  EXPECT_EQ(user.messages, QStringList{QStringLiteral("Could not process footer[1]")});
  EXPECT_EQ(tmp.entries().size(), 100);
  EXPECT_EQ(user.pumps, 99); // the events ran after every candidate

  // A later call starts its search afresh: with only s_bak.txt taken, the next backup is ~01.
  tmp.write(QStringLiteral("s_bak.txt"));
  FileNameTrns3(ctx, 9, QStringLiteral("_bak"), tmp.write(QStringLiteral("s.txt")));
  EXPECT_TRUE(tmp.exists(QStringLiteral("s_bak~01.txt")));
}

TEST_F(FileNameTrns3Test, FoldersAreRenamedOrCopiedAsAWholeTree) {
  tmp.write(QStringLiteral("Data/a.txt"), "A");
  tmp.write(QStringLiteral("Data/sub/.hidden"), "H");
  tmp.mkdir(QStringLiteral("Data/empty"));
  const QString data = tmp.file(QStringLiteral("Data"));

  settings.FCopy_Flg = true;
  FileNameTrns3(ctx, 9, QStringLiteral("_yymmdd"), data);
  // The same folder given with a trailing slash finds the stamped name taken and so copies to ~01.
  // Both copies hold the hidden file and the empty subfolder.
  FileNameTrns3(ctx, 9, QStringLiteral("_yymmdd"), data + QLatin1Char('/'));
  EXPECT_EQ(tmp.entries(), (QStringList{QStringLiteral("Data"), QStringLiteral("Data_231215"),
                                        QStringLiteral("Data_231215~01")}));
  for (const QString& copy : {QStringLiteral("Data_231215"), QStringLiteral("Data_231215~01")}) {
    EXPECT_EQ(listing(copy), (QStringList{QStringLiteral("a.txt:A"), QStringLiteral("empty/"),
                                          QStringLiteral("sub/")}));
    EXPECT_EQ(listing(copy + QStringLiteral("/sub")), QStringList{QStringLiteral(".hidden:H")});
  }

  settings.FCopy_Flg = false;
  // Without FCopy_Flg the rename target Data_231215 already exists, so the folder-rename message
  // appears and Data stays where it is.
  FileNameTrns3(ctx, 9, QStringLiteral("_yymmdd"), data);
  EXPECT_EQ(user.messages, QStringList{QStringLiteral("フォルダーのリネームができませんでした")});
  // _old clashes with nothing, so the whole tree moves to Data_old.
  FileNameTrns3(ctx, 9, QStringLiteral("_old"), data);
  EXPECT_TRUE(tmp.exists(QStringLiteral("Data_old/sub/.hidden")));
  // A folder keeps a name that would change only in letter case; a file takes it.
  FileNameTrns3(ctx, 9, QStringLiteral("_OLD"), tmp.file(QStringLiteral("Data_old")));
  FileNameTrns3(ctx, 9, QStringLiteral("_OLD"), tmp.write(QStringLiteral("f_old")));
  EXPECT_TRUE(tmp.exists(QStringLiteral("Data_old/sub/.hidden")));
  EXPECT_TRUE(tmp.exists(QStringLiteral("f_OLD")));
  EXPECT_EQ(user.messages.size(), 1);
}

TEST_F(FileNameTrns3Test, FolderWithNumericExtensionTakesTheFooterLast) {
  tmp.mkdir(QStringLiteral("Backup.001"));
  // A folder keeps its .001 and takes the footer at the very end, while a file gets the footer
  // before its extension.
  FileNameTrns3(ctx, 9, QStringLiteral("_bak"), tmp.file(QStringLiteral("Backup.001")));
  FileNameTrns3(ctx, 9, QStringLiteral("_bak"), tmp.write(QStringLiteral("Part.001")));
  EXPECT_EQ(tmp.entries(),
            (QStringList{QStringLiteral("Backup.001_bak"), QStringLiteral("Part_bak.001")}));

  settings.FCopy_Flg = true;
  // A folder's backup number likewise goes at the very end of the name.
  FileNameTrns3(ctx, 9, QStringLiteral("_bak"), tmp.file(QStringLiteral("Backup.001_bak")));
  EXPECT_TRUE(tmp.exists(QStringLiteral("Backup.001_bak~01")));
}

TEST_F(FileNameTrns3Test, FolderBackupThatCannotBeMadeIsReported) {
  // One character short of the longest name: the footer makes it too long.
  const QString name(250, QLatin1Char('d'));
  tmp.mkdir(name);
  settings.FCopy_Flg = true;
  // With FCopy_Flg the backup name is longer than allowed. The failure is reported with [2], and
  // nothing is left beside the folder.
  FileNameTrns3(ctx, 9, QStringLiteral("_yymmdd"), tmp.file(name));
  EXPECT_EQ(user.messages, QStringList{QStringLiteral("フッター処理ができませんでした[2]")});
  EXPECT_EQ(tmp.entries(), QStringList{name});
}

} // namespace
