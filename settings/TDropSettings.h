#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <limits>

// Position and size of a window, in screen pixels.
struct WindowGeometry {
  int Left;
  int Top;
  int Width;
  int Height;

  bool operator==(const WindowGeometry&) const = default;
};

// The one settings record of the program. Persisted fields carry the name of
// their ini key, run-time fields the name the program knows them by. There is
// no accessor layer: readers take the values current at the moment they act.
// One instance lives as long as the program and is shared by reference.
struct TDropSettings {
  // Colour values are 32 bits: 0x00BBGGRR in the low bytes, a colour-space
  // tag (4) in the top byte. A stored 0 stands for the entry's default.
  static constexpr std::array<int, 4> DefaultColors{80802018, 82109654, 81326276, 83292410};

  // --- [Window] -----------------------------------------------------------
  int Left = 150;
  int Top = 150;
  int Width = 340;
  int Height = 500;
  int ButtonSize = 1; // carried through unchanged
  bool FormStyle = true;
  bool FormSizeable = false;
  bool FormTPMode = false;

  // --- [Condition] --------------------------------------------------------
  // Theme, Lang, MAGNIFICATION and Font_Atribute are held in their run-time
  // fields StyleNum, LangNum, S_Mag and FontAT below: one place per value.
  int CmdMode = 1; // carried through unchanged
  // DataPath is reserved: always written empty, never read.
  int DlmtStrNum = 0;
  bool ICON_Flg = false;
  bool DBox_Flg = false;
  bool Copy_Flg = false;
  bool Over_Flg = false;
  bool FCopy_Flg = false;
  bool FOver_Flg = false;
  bool HPrpty_Flg = false;
  bool FPrpty_Flg = false;
  bool LeftF_Flg = false;
  bool FExchg_Flg = false;
  bool OpExcel_Flg = false;
  bool BoxPos_Flg = false;
  bool BoxSize_Flg = false;
  // The property window also lists what else travels with the file.
  bool Inspect_Flg = true;
  // Added to a clean copy's base name: <name><suffix>.<ext>.
  QString Clean_Suffix = QStringLiteral("_clean");
  std::array<bool, 9> FldChkBx{};                     // FldChkBx1 .. FldChkBx9 at index 0 .. 8
  std::array<int, 6> HDCmbBx{-1, -1, -1, -1, -1, -1}; // HDCmbBx1 .. HDCmbBx6
  int FTCmbBx1 = -1;
  QString FTCmbBx2;
  int FStr_Num = 1;
  int FTR_StrNum = 0;
  int FTRBk_StrNum = 0;
  int Trns_Num = 25;
  QString Font_Name = QStringLiteral("Meiryo UI");
  int Font_Size = 11;
  int Font_Color = 0;

  // --- [FullColor] --------------------------------------------------------
  std::array<int, 4> Color = DefaultColors; // Color1 .. Color4

  // --- [WindowFD], [WindowPC]: kept by the drop panel and the property window
  static constexpr WindowGeometry DropPanelDefaults{50, 50, 150, 243};
  static constexpr WindowGeometry PropertyWindowDefaults{50, 50, 300, 600};

  // --- user lists ---------------------------------------------------------
  QStringList HdrList; // header list: headers of zones 1 to 6
  // Entries of the six slot lists. Normally a copy of HdrList; it keeps the
  // built-in entry when no header file could be read, and stays empty after
  // the list was cleared until the next edit refills it.
  QStringList SlotList{QStringLiteral("「秘」")};
  QStringList FtrList;   // special-deletion list: strings zone 7 deletes
  QStringList FtrBkList; // footer-addition list: footers zone 9 offers
  QString SpFtStr;       // the chosen deletion string (text of the special-deletion box)

  // --- run-time fields ----------------------------------------------------
  int LangNum = 0;   // key Lang: 0 Japanese, any other value English
  int StyleNum = 0;  // key Theme: theme number
  int S_Mag = 1;     // key MAGNIFICATION: folder copy limit multiplier
  quint8 FontAT = 0; // key Font_Atribute: 1 bold, 2 italic, 4 underline, 8 strike-out
  QString DlmtStr = QStringLiteral("_");
  bool FtMode = true; // true: footers at the right end of the base name
  QString MyAppDataPath;
  QString IniFilePath;
  QString ExeDirPath;
  QString HelpFilePath; // contents page of the help; its keyword index lies beside it
  bool common_ConfigFlg = true;
  bool FirstTimeFlg = true;
  bool ModeChgFlg = false;
  bool LangChg = false;

  // --- derived fields -----------------------------------------------------
  static QString separatorFor(int dlmtStrNum);
  void deriveDlmtStr() { DlmtStr = separatorFor(DlmtStrNum); }
  void deriveFtMode() { FtMode = !LeftF_Flg; }
  // Only English (1) has a help file of its own; any other value keeps the Japanese one.
  void deriveHelpFilePath();

  // The header chosen for zone 1..6, or a null string when the slot's index
  // does not name an entry of the slot list.
  QString zoneHeaderItem(int zone) const;
  // Zone colour with a stored 0 replaced by the entry's default.
  int colorOrDefault(int group) const;
  // The copy limit of a folder backup, read afresh at every test.
  int copyLimit() const { return 10 * S_Mag; }
  // The largest multiplier whose limit still fits in 32 bits.
  static constexpr int MaxS_Mag = std::numeric_limits<int>::max() / 10;
};
