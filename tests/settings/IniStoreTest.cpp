#include "IniStore.h"
#include "IniFile.h"
#include "ListFiles.h"
#include "TempDir.h"
#include "WindowIni.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

const QString Ini = QStringLiteral("tessaly.ini");
const QString Hdr = QStringLiteral("$uHdr_Name.Txt");
const QString Ftr = QStringLiteral("$uFtr_Name.Txt");
const QString FtrBk = QStringLiteral("$uFtrBk_Name.Txt");
const QByteArray Bom("\xEF\xBB\xBF");

class IniStoreTest : public testing::Test {
protected:
  IniStoreTest() {
    s.MyAppDataPath = dir.path();
    s.IniFilePath = dir.file(Ini);
  }

  void writeIni(const QByteArray& text) { dir.write(Ini, text); }
  void load() { IniStore(s).load(); }
  QString value(const char* section, const char* key) const {
    IniFile ini(dir.file(Ini));
    EXPECT_TRUE(ini.load());
    return ini.readString(QString::fromUtf8(section), QString::fromUtf8(key),
                          QStringLiteral("<missing>"));
  }

  TempDir dir;
  TDropSettings s;
};

TEST_F(IniStoreTest, FirstStartGivesTheDefaults) {
  load();
  const TDropSettings d;
  EXPECT_EQ(s.FStr_Num, 1);
  EXPECT_TRUE(s.FormStyle);
  for (bool zoneOn : s.FldChkBx)
    EXPECT_FALSE(zoneOn);
  EXPECT_EQ(s.HDCmbBx, d.HDCmbBx);
  EXPECT_EQ(s.Left, 150);
  EXPECT_EQ(s.Height, 500);
  EXPECT_EQ(s.Trns_Num, 25);
  EXPECT_EQ(s.Font_Name, QStringLiteral("Meiryo UI"));
  EXPECT_EQ(s.Color, TDropSettings::DefaultColors);
  EXPECT_EQ(s.SlotList, QStringList{QStringLiteral("「秘」")});
  EXPECT_TRUE(s.HdrList.isEmpty());
  EXPECT_EQ(s.FtrList, QStringList{QStringLiteral("_kelpa_保護解除")});
  EXPECT_EQ(s.SpFtStr, QStringLiteral("_kelpa_保護解除"));
  EXPECT_EQ(s.FtrBkList.size(), 16);
  EXPECT_EQ(s.DlmtStr, QStringLiteral("_"));
  EXPECT_TRUE(s.FtMode);
  EXPECT_TRUE(dir.entries().isEmpty()) << "loading writes nothing";
}

TEST_F(IniStoreTest, FileWrittenFromScratchFollowsTheWriteOrder) {
  load();
  ASSERT_TRUE(IniStore(s).saveAtClose());
  EXPECT_EQ(dir.read(Ini), QByteArray("[Window]\n"
                                      "Left=150\n"
                                      "Top=150\n"
                                      "Width=340\n"
                                      "Height=500\n"
                                      "ButtonSize=1\n"
                                      "FormStyle=1\n"
                                      "FormSizeable=0\n"
                                      "FormTPMode=0\n"
                                      "\n"
                                      "\n"
                                      "[Condition]\n"
                                      "Theme=0\n"
                                      "Lang=0\n"
                                      "MAGNIFICATION=1\n"
                                      "CmdMode=1\n"
                                      "DlmtStrNum=0\n"
                                      "DataPath=\n"
                                      "ICON_Flg=0\n"
                                      "DBox_Flg=0\n"
                                      "Copy_Flg=0\n"
                                      "Over_Flg=0\n"
                                      "FCopy_Flg=0\n"
                                      "FOver_Flg=0\n"
                                      "HPrpty_Flg=0\n"
                                      "FPrpty_Flg=0\n"
                                      "LeftF_Flg=0\n"
                                      "FExchg_Flg=0\n"
                                      "OpExcel_Flg=0\n"
                                      "BoxPos_Flg=0\n"
                                      "BoxSize_Flg=0\n"
                                      "FldChkBx1=0\n"
                                      "FldChkBx2=0\n"
                                      "FldChkBx3=0\n"
                                      "FldChkBx4=0\n"
                                      "FldChkBx5=0\n"
                                      "FldChkBx6=0\n"
                                      "FldChkBx7=0\n"
                                      "FldChkBx9=0\n"
                                      "FldChkBx8=0\n"
                                      "HDCmbBx1=-1\n"
                                      "HDCmbBx2=-1\n"
                                      "HDCmbBx3=-1\n"
                                      "HDCmbBx4=-1\n"
                                      "HDCmbBx5=-1\n"
                                      "HDCmbBx6=-1\n"
                                      "FTCmbBx1=-1\n"
                                      "FTCmbBx2=\n"
                                      "FStr_Num=1\n"
                                      "Trns_Num=25\n"
                                      "FTR_StrNum=0\n"
                                      "FTRBk_StrNum=0\n"
                                      "Font_Name=Meiryo UI\n"
                                      "Font_Size=11\n"
                                      "Font_Color=0\n"
                                      "Font_Atribute=0\n"
                                      "Inspect_Flg=1\n"
                                      "Clean_Suffix=_clean\n"
                                      "\n"
                                      "\n"
                                      "[FullColor]\n"
                                      "Color1=80802018\n"
                                      "Color2=82109654\n"
                                      "Color3=81326276\n"
                                      "Color4=83292410\n"));
  // The built-in entries reach their files with this first save.
  EXPECT_EQ(dir.read(Hdr), Bom);
  EXPECT_EQ(dir.read(Ftr), Bom + QByteArray("_kelpa_保護解除\r\n"));
  EXPECT_TRUE(dir.read(FtrBk).startsWith(Bom + QByteArray("_yymmdd\r\n(yymmdd)\r\n")));
}

TEST_F(IniStoreTest, ValuesAreTakenAsAControlWouldShowThem) {
  writeIni("[Window]\nLeft=abc\nTop=0x10\nWidth=$10\nFormStyle=0\nFormTPMode=7\n"
           "[Condition]\nTheme=3\nLang=1\nMAGNIFICATION=30\nDlmtStrNum=2\nLeftF_Flg=1\n"
           "FStr_Num=4\nFTCmbBx1=12\nFTCmbBx2=_bak\nTrns_Num=300\nFont_Name=Noto Sans CJK JP\n"
           "Font_Color=$FF\nFont_Atribute=16\n"
           "[FullColor]\nColor1=0\nColor2=123\n");
  load();
  EXPECT_EQ(s.Left, 150);
  EXPECT_EQ(s.Top, 16);
  EXPECT_EQ(s.Width, 16);
  EXPECT_FALSE(s.FormStyle);
  EXPECT_TRUE(s.FormTPMode);
  EXPECT_EQ(s.StyleNum, 3);
  EXPECT_EQ(s.LangNum, 1);
  EXPECT_EQ(s.S_Mag, 30);
  EXPECT_EQ(s.DlmtStr, QStringLiteral(" "));
  EXPECT_FALSE(s.FtMode);
  EXPECT_EQ(s.FStr_Num, -1);
  EXPECT_EQ(s.FTCmbBx1, -1);
  EXPECT_EQ(s.FTCmbBx2, QStringLiteral("_bak"));
  EXPECT_EQ(s.Trns_Num, 100);
  EXPECT_EQ(s.Font_Name, QStringLiteral("Noto Sans CJK JP"));
  EXPECT_EQ(s.Font_Color, 255);
  EXPECT_EQ(s.FontAT, 0) << "outside 0..15: no style";
  EXPECT_EQ(s.Color[0], TDropSettings::DefaultColors[0]);
  EXPECT_EQ(s.Color[1], 123);
  EXPECT_EQ(s.FtrList, QStringList{QStringLiteral("_kelpa_Unprotected")}) << "English built-in";
  EXPECT_TRUE(s.HelpFilePath.endsWith(QStringLiteral("help/Velmora_ENU/index.html")));
}

TEST_F(IniStoreTest, MultiplierTheLimitEntryWouldRefuseGivesTheDefault) {
  // 10 x S_Mag must stay a usable limit: at least 10 and within 32 bits.
  const struct {
    const char* stored;
    int expected;
  } rows[] = {{"214748364", 214748364}, {"214748365", 1}, {"0", 1}, {"-3", 1}};
  for (const auto& row : rows) {
    writeIni(QByteArray("[Condition]\nMAGNIFICATION=") + row.stored + "\n");
    load();
    EXPECT_EQ(s.S_Mag, row.expected) << row.stored;
  }
}

struct SlotCase {
  const char* name;
  std::optional<QByteArray> headerFile;
  int index;
  int expectedIndex;
  bool stillOn;
};

class SlotRule : public IniStoreTest, public testing::WithParamInterface<SlotCase> {};

TEST_P(SlotRule, ZoneWithoutUsableHeaderIsSwitchedOff) {
  const SlotCase& c = GetParam();
  if (c.headerFile)
    dir.write(Hdr, *c.headerFile);
  writeIni("[Condition]\nFldChkBx3=1\nFldChkBx7=1\nHDCmbBx3=" + QByteArray::number(c.index) + "\n");
  load();
  EXPECT_EQ(s.HDCmbBx[2], c.expectedIndex);
  EXPECT_EQ(s.FldChkBx[2], c.stillOn);
  EXPECT_TRUE(s.FldChkBx[6]) << "zone 7 has no slot";
}

const QByteArray Headers("（なし）\n「秘」\n \n　\n");

INSTANTIATE_TEST_SUITE_P(Slots, SlotRule,
                         testing::Values(SlotCase{"header", Headers, 1, 1, true},
                                         SlotCase{"placeholder", Headers, 0, 0, true},
                                         SlotCase{"blankEntry", Headers, 2, 2, false},
                                         SlotCase{"ideographicSpaceIsText", Headers, 3, 3, true},
                                         SlotCase{"indexPastTheList", Headers, 4, -1, false},
                                         SlotCase{"noSelection", Headers, -1, -1, false},
                                         SlotCase{"builtInEntryWithoutFile", std::nullopt, 0, 0,
                                                  true},
                                         SlotCase{"pastBuiltInEntry", std::nullopt, 1, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IniStoreTest, HideSavesAfterAnEditWithoutListIndexesAndFooterList) {
  writeIni("[Condition]\nFTR_StrNum=1\nFTRBk_StrNum=2\n");
  load();
  s.HdrList = {QStringLiteral("（なし）")};
  s.FtrList = {QStringLiteral("a"), QStringLiteral("b")};
  s.FtrBkList = {QStringLiteral("_x")};
  s.FTR_StrNum = 0;
  s.FTRBk_StrNum = 0;
  s.Left = 7;
  s.common_ConfigFlg = false; // hiding saves whatever it says

  ASSERT_TRUE(IniStore(s).saveAtHide());
  EXPECT_FALSE(dir.exists(Hdr)) << "no edit, no save";

  s.ModeChgFlg = true;
  ASSERT_TRUE(IniStore(s).saveAtHide());
  EXPECT_EQ(value("Window", "Left"), QStringLiteral("7"));
  EXPECT_EQ(value("Condition", "FTR_StrNum"), QStringLiteral("1"));
  EXPECT_EQ(value("Condition", "FTRBk_StrNum"), QStringLiteral("2"));
  EXPECT_EQ(dir.read(Hdr), Bom + QByteArray("（なし）\r\n"));
  EXPECT_EQ(dir.read(Ftr), Bom + QByteArray("a\r\nb\r\n"));
  EXPECT_FALSE(dir.exists(FtrBk));
  EXPECT_TRUE(s.ModeChgFlg) << "cleared only when the window is shown again";

  s.common_ConfigFlg = true;
  ASSERT_TRUE(IniStore(s).saveAtClose());
  EXPECT_EQ(value("Condition", "FTR_StrNum"), QStringLiteral("0"));
  EXPECT_EQ(value("Condition", "FTRBk_StrNum"), QStringLiteral("0"));
  EXPECT_EQ(dir.read(FtrBk), Bom + QByteArray("_x\r\n"));
}

TEST_F(IniStoreTest, AListThatCannotBeSavedIsReportedAndHoldsUpNothing) {
  load();
  s.common_ConfigFlg = true;
  s.ModeChgFlg = true;
  s.HdrList = {QStringLiteral("（なし）")};
  s.FtrList = {QStringLiteral("a")};
  s.Left = 9;
  dir.mkdir(Hdr); // where the header list would go
  for (const auto save : {&IniStore::saveAtHide, &IniStore::saveAtClose}) {
    const StoreResult result = (IniStore(s).*save)();
    EXPECT_EQ(result.filePath, dir.file(Hdr));
    EXPECT_EQ(result.error, std::errc::is_a_directory);
    EXPECT_EQ(value("Window", "Left"), QStringLiteral("9"));
    EXPECT_EQ(dir.read(Ftr), Bom + QByteArray("a\r\n"));
  }
}

TEST_F(IniStoreTest, CloseUnderTakenOverCommonConfigurationWritesNothing) {
  load();
  s.common_ConfigFlg = false;
  s.ModeChgFlg = true;
  ASSERT_TRUE(IniStore(s).saveAtClose());
  EXPECT_TRUE(dir.entries().isEmpty());
}

TEST_F(IniStoreTest, LanguageSwitchUnderWayKeepsTheListFiles) {
  load();
  s.LangChg = true;
  s.ModeChgFlg = true;
  ASSERT_TRUE(IniStore(s).saveAtHide());
  ASSERT_TRUE(IniStore(s).saveAtClose());
  EXPECT_EQ(dir.entries(), QStringList{Ini});
}

TEST_F(IniStoreTest, ForeignAndCarriedValuesSurviveLoadAndSave) {
  const QByteArray before("; kept\n"
                          "[Condition]\n"
                          "Lang=0\n"
                          "SMenu=0\n"
                          "DataPath=/somewhere\n"
                          "CmdMode=3\n"
                          "Custom=x\n"
                          "[Window]\n"
                          "ButtonSize=2\n"
                          "[WindowFD]\n"
                          "Left=900\n");
  writeIni(before);
  load();
  ASSERT_TRUE(IniStore(s).saveAtClose());
  const QByteArray after = dir.read(Ini);
  EXPECT_TRUE(after.startsWith("; kept\n\n\n[Condition]\nLang=0\nSMenu=0\nDataPath=\nCmdMode=3\n"
                               "Custom=x\nTheme=0\n"))
      << "existing keys keep their places, new ones follow at the end of the section";
  EXPECT_TRUE(after.contains("[Window]\nButtonSize=2\nLeft=150\n"));
  EXPECT_TRUE(after.contains("[WindowFD]\nLeft=900\n\n\n[FullColor]\n"))
      << "a new section goes to the end of the file";

  TDropSettings again;
  again.MyAppDataPath = s.MyAppDataPath;
  again.IniFilePath = s.IniFilePath;
  IniStore(again).load();
  EXPECT_EQ(again.CmdMode, 3);
  EXPECT_EQ(again.ButtonSize, 2);
}

TEST_F(IniStoreTest, CleanCopySuffixSurvivesARoundTripAndDefaultsWhenMissing) {
  writeIni("[Condition]\nLang=1\n");
  load();
  EXPECT_EQ(s.Clean_Suffix, QStringLiteral("_clean")) << "a file from before the key";

  s.Clean_Suffix = QStringLiteral("_提出用");
  ASSERT_TRUE(IniStore(s).saveAtClose());
  EXPECT_EQ(value("Condition", "Clean_Suffix"), QStringLiteral("_提出用"));
  TDropSettings again;
  again.MyAppDataPath = s.MyAppDataPath;
  again.IniFilePath = s.IniFilePath;
  IniStore(again).load();
  EXPECT_EQ(again.Clean_Suffix, QStringLiteral("_提出用"));
}

struct FailureCase {
  const char* name;
  bool iniIsFolder;
};

class FailedSave : public IniStoreTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(FailedSave, ReportsTheFileAndKeepsWhatIsThere) {
  if (GetParam().iniIsFolder) {
    dir.mkdir(Ini + QStringLiteral("/inside"));
  } else {
    s.MyAppDataPath = dir.file(QStringLiteral("gone"));
    s.IniFilePath = dir.file(QStringLiteral("gone/tessaly.ini"));
  }
  load();
  s.ModeChgFlg = true;
  for (const StoreResult& result : {IniStore(s).saveAtClose(), IniStore(s).saveAtHide(),
                                    IniStore(s).saveWindowFlag(IniStore::WindowFlag::FormStyle),
                                    WindowIni::writePanelState(s, {QPoint(1, 2), {}, 3})}) {
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.filePath, s.IniFilePath);
  }
  EXPECT_EQ(dir.exists(QStringLiteral("tessaly.ini/inside")), GetParam().iniIsFolder);
  EXPECT_FALSE(dir.exists(QStringLiteral("gone")));
}

INSTANTIATE_TEST_SUITE_P(Saves, FailedSave,
                         testing::Values(FailureCase{"iniPathIsAFolder", true},
                                         FailureCase{"dataFolderMissing", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IniStoreTest, WindowFlagIsWrittenAloneAndAtOnce) {
  writeIni("[Window]\nFormTPMode=0\nFormStyle=1\nLeft=3\n");
  s.common_ConfigFlg = false;
  s.FormStyle = false;
  s.FormSizeable = true;
  s.FormTPMode = true;
  IniStore store(s);
  ASSERT_TRUE(store.saveWindowFlag(IniStore::WindowFlag::FormStyle));
  EXPECT_EQ(dir.read(Ini), QByteArray("[Window]\nFormTPMode=0\nFormStyle=0\nLeft=3\n"));
  ASSERT_TRUE(store.saveWindowFlag(IniStore::WindowFlag::FormSizeable));
  ASSERT_TRUE(store.saveWindowFlag(IniStore::WindowFlag::FormTPMode));
  EXPECT_EQ(dir.read(Ini),
            QByteArray("[Window]\nFormTPMode=1\nFormStyle=0\nLeft=3\nFormSizeable=1\n"));
}

TEST_F(IniStoreTest, PanelAndPropertyWindowKeepTheirOwnKeys) {
  using W = WindowIni::Window;
  EXPECT_EQ(WindowIni::readGeometry(s, W::DropPanel), (WindowGeometry{50, 50, 150, 243}));
  EXPECT_EQ(WindowIni::readGeometry(s, W::PropertyWindow), (WindowGeometry{50, 50, 300, 600}));

  s.common_ConfigFlg = false;
  ASSERT_TRUE(WindowIni::writePanelState(s, {QPoint(900, 700), QSize(160, 30), 40}));
  ASSERT_TRUE(WindowIni::writeGeometry(s, W::PropertyWindow, {1, 2, 3, 4}));
  EXPECT_EQ(WindowIni::readGeometry(s, W::DropPanel), (WindowGeometry{900, 700, 160, 30}));
  EXPECT_EQ(WindowIni::readGeometry(s, W::PropertyWindow), (WindowGeometry{1, 2, 3, 4}));
  EXPECT_EQ(dir.read(Ini), QByteArray("[WindowFD]\nLeft=900\nTop=700\nWidth=160\nHeight=30\n\n\n"
                                      "[Condition]\nTrns_Num=40\n\n\n"
                                      "[WindowPC]\nLeft=1\nTop=2\nWidth=3\nHeight=4\n"));

  // A place or size held fixed keeps what is stored.
  ASSERT_TRUE(WindowIni::writePanelState(s, {{}, QSize(170, 60), 41}));
  ASSERT_TRUE(WindowIni::writePanelState(s, {QPoint(5, 6), {}, 42}));
  EXPECT_EQ(WindowIni::readGeometry(s, W::DropPanel), (WindowGeometry{5, 6, 170, 60}));
  EXPECT_TRUE(dir.read(Ini).contains("\nTrns_Num=42\n"));
}

} // namespace
