#include "IniStore.h"

#include "ListFiles.h"
#include "TrimBlanks.h"

namespace {

const QString Window = QStringLiteral("Window");
const QString Condition = QStringLiteral("Condition");
const QString FullColor = QStringLiteral("FullColor");

QString numbered(const char16_t* key, int number) {
  return QString::fromUtf16(key) + QString::number(number);
}

// A selection a control cannot show is no selection.
int indexOrNone(int index, qsizetype count) {
  return index >= 0 && index < count ? index : -1;
}

// The order of the zone check boxes in the file: 1 to 7, then 9, then 8.
constexpr int ZoneOrder[] = {1, 2, 3, 4, 5, 6, 7, 9, 8};

// The check boxes of section "Condition" that map one to one onto the
// record, in the order they are written.
struct ConditionFlag {
  const char16_t* key;
  bool TDropSettings::*field;
};
constexpr ConditionFlag ConditionFlags[] = {
    {u"ICON_Flg", &TDropSettings::ICON_Flg},       {u"DBox_Flg", &TDropSettings::DBox_Flg},
    {u"Copy_Flg", &TDropSettings::Copy_Flg},       {u"Over_Flg", &TDropSettings::Over_Flg},
    {u"FCopy_Flg", &TDropSettings::FCopy_Flg},     {u"FOver_Flg", &TDropSettings::FOver_Flg},
    {u"HPrpty_Flg", &TDropSettings::HPrpty_Flg},   {u"FPrpty_Flg", &TDropSettings::FPrpty_Flg},
    {u"LeftF_Flg", &TDropSettings::LeftF_Flg},     {u"FExchg_Flg", &TDropSettings::FExchg_Flg},
    {u"OpExcel_Flg", &TDropSettings::OpExcel_Flg}, {u"BoxPos_Flg", &TDropSettings::BoxPos_Flg},
    {u"BoxSize_Flg", &TDropSettings::BoxSize_Flg},
};

} // namespace

void IniStore::load(std::optional<int> languageChoice) {
  IniFile ini(s_.IniFilePath);
  ini.load(); // a file that cannot be read gives the defaults
  readWindow(ini);
  readCondition(ini, languageChoice);
  ListFiles::loadHeaderList(s_);
  applySlots(ini);
  readFontAndFooter(ini);
  readColors(ini);
  ListFiles::loadDeletionAndFooterLists(s_);
  s_.deriveDlmtStr();
  s_.deriveFtMode();
  s_.deriveHelpFilePath();
}

void IniStore::readWindow(const IniFile& ini) {
  const TDropSettings d;
  s_.Left = ini.readInteger(Window, QStringLiteral("Left"), d.Left);
  s_.Top = ini.readInteger(Window, QStringLiteral("Top"), d.Top);
  s_.Width = ini.readInteger(Window, QStringLiteral("Width"), d.Width);
  s_.Height = ini.readInteger(Window, QStringLiteral("Height"), d.Height);
  s_.ButtonSize = ini.readInteger(Window, QStringLiteral("ButtonSize"), d.ButtonSize);
  s_.FormStyle = ini.readBool(Window, QStringLiteral("FormStyle"), d.FormStyle);
  s_.FormSizeable = ini.readBool(Window, QStringLiteral("FormSizeable"), d.FormSizeable);
  s_.FormTPMode = ini.readBool(Window, QStringLiteral("FormTPMode"), d.FormTPMode);
}

void IniStore::readCondition(const IniFile& ini, std::optional<int> languageChoice) {
  const TDropSettings d;
  s_.StyleNum = ini.readInteger(Condition, QStringLiteral("Theme"), d.StyleNum);
  s_.LangNum =
      languageChoice.value_or(ini.readInteger(Condition, QStringLiteral("Lang"), d.LangNum));
  // A multiplier the limit entry would refuse leaves no usable limit.
  s_.S_Mag = ini.readInteger(Condition, QStringLiteral("MAGNIFICATION"), d.S_Mag);
  if (s_.S_Mag < 1 || s_.S_Mag > TDropSettings::MaxS_Mag)
    s_.S_Mag = d.S_Mag;
  // "SMenu" means nothing any more: it stays in the file untouched.
  s_.CmdMode = ini.readInteger(Condition, QStringLiteral("CmdMode"), d.CmdMode);
  s_.DlmtStrNum =
      indexOrNone(ini.readInteger(Condition, QStringLiteral("DlmtStrNum"), d.DlmtStrNum), 4);

  for (const ConditionFlag& flag : ConditionFlags)
    s_.*flag.field = ini.readBool(Condition, QString::fromUtf16(flag.key), d.*flag.field);

  for (int zone : ZoneOrder) {
    s_.FldChkBx[zone - 1] =
        ini.readBool(Condition, numbered(u"FldChkBx", zone), d.FldChkBx[zone - 1]);
  }
  s_.FStr_Num = indexOrNone(ini.readInteger(Condition, QStringLiteral("FStr_Num"), d.FStr_Num), 4);
  s_.FTR_StrNum = ini.readInteger(Condition, QStringLiteral("FTR_StrNum"), d.FTR_StrNum);
  s_.FTRBk_StrNum = ini.readInteger(Condition, QStringLiteral("FTRBk_StrNum"), d.FTRBk_StrNum);
  // The slider holds 0 to 100 and pulls any other value to its nearer end.
  s_.Trns_Num = qBound(0, ini.readInteger(Condition, QStringLiteral("Trns_Num"), d.Trns_Num), 100);
  s_.Inspect_Flg = ini.readBool(Condition, QStringLiteral("Inspect_Flg"), d.Inspect_Flg);
  s_.Clean_Suffix = ini.readString(Condition, QStringLiteral("Clean_Suffix"), d.Clean_Suffix);
}

void IniStore::applySlots(const IniFile& ini) {
  const TDropSettings d;
  for (int zone = 1; zone <= 6; ++zone) {
    int& index = s_.HDCmbBx[zone - 1];
    index = indexOrNone(ini.readInteger(Condition, numbered(u"HDCmbBx", zone), d.HDCmbBx[zone - 1]),
                        s_.SlotList.size());
    // A zone without a usable header is switched off.
    if (trimBlanks(s_.zoneHeaderItem(zone)).isEmpty())
      s_.FldChkBx[zone - 1] = false;
  }
}

void IniStore::readFontAndFooter(const IniFile& ini) {
  const TDropSettings d;
  s_.FTCmbBx1 = indexOrNone(ini.readInteger(Condition, QStringLiteral("FTCmbBx1"), d.FTCmbBx1), 12);
  s_.FTCmbBx2 = ini.readString(Condition, QStringLiteral("FTCmbBx2"), d.FTCmbBx2);
  s_.Font_Name = ini.readString(Condition, QStringLiteral("Font_Name"), d.Font_Name);
  s_.Font_Size = ini.readInteger(Condition, QStringLiteral("Font_Size"), d.Font_Size);
  s_.Font_Color = ini.readInteger(Condition, QStringLiteral("Font_Color"), d.Font_Color);
  const int attributes = ini.readInteger(Condition, QStringLiteral("Font_Atribute"), d.FontAT);
  s_.FontAT = attributes >= 0 && attributes <= 15 ? quint8(attributes) : 0;
}

void IniStore::readColors(const IniFile& ini) {
  for (int group = 0; group < 4; ++group) {
    s_.Color[group] = ini.readInteger(FullColor, numbered(u"Color", group + 1), 0);
    s_.Color[group] = s_.colorOrDefault(group);
  }
}

StoreResult IniStore::saveAtClose() {
  if (!s_.common_ConfigFlg)
    return StoreResult::success();
  return withLists(
      writeRecord(ListIndexes::Include),
      {ListFiles::List::Header, ListFiles::List::SpecialDeletion, ListFiles::List::FooterAddition});
}

StoreResult IniStore::saveAtHide() {
  if (!s_.ModeChgFlg)
    return StoreResult::success();
  return withLists(writeRecord(ListIndexes::Skip),
                   {ListFiles::List::Header, ListFiles::List::SpecialDeletion});
}

// Each list is a file of its own: one that fails does not hold up the
// others, and the first failure reaches the user, as the ini file's does.
StoreResult IniStore::withLists(StoreResult result,
                                std::initializer_list<ListFiles::List> lists) const {
  for (const ListFiles::List list : lists) {
    const StoreResult saved = ListFiles::save(s_, list);
    if (result && !saved)
      result = saved;
  }
  return result;
}

StoreResult IniStore::saveWindowFlag(WindowFlag flag) {
  IniFile ini(s_.IniFilePath);
  if (const StoreResult loaded = ini.load(); !loaded)
    return loaded;
  switch (flag) {
  case WindowFlag::FormStyle:
    ini.writeBool(Window, QStringLiteral("FormStyle"), s_.FormStyle);
    break;
  case WindowFlag::FormSizeable:
    ini.writeBool(Window, QStringLiteral("FormSizeable"), s_.FormSizeable);
    break;
  case WindowFlag::FormTPMode:
    ini.writeBool(Window, QStringLiteral("FormTPMode"), s_.FormTPMode);
    break;
  }
  return ini.save();
}

StoreResult IniStore::writeRecord(ListIndexes indexes) {
  IniFile ini(s_.IniFilePath);
  // A file that is there but cannot be read is not overwritten: its keys would be lost.
  if (const StoreResult loaded = ini.load(); !loaded)
    return loaded;
  writeWindow(ini);
  writeCondition(ini, indexes);
  writeColors(ini);
  return ini.save();
}

void IniStore::writeWindow(IniFile& ini) const {
  ini.writeInteger(Window, QStringLiteral("Left"), s_.Left);
  ini.writeInteger(Window, QStringLiteral("Top"), s_.Top);
  ini.writeInteger(Window, QStringLiteral("Width"), s_.Width);
  ini.writeInteger(Window, QStringLiteral("Height"), s_.Height);
  ini.writeInteger(Window, QStringLiteral("ButtonSize"), s_.ButtonSize);
  ini.writeBool(Window, QStringLiteral("FormStyle"), s_.FormStyle);
  ini.writeBool(Window, QStringLiteral("FormSizeable"), s_.FormSizeable);
  ini.writeBool(Window, QStringLiteral("FormTPMode"), s_.FormTPMode);
}

void IniStore::writeCondition(IniFile& ini, ListIndexes indexes) const {
  const auto integer = [&](const char16_t* key, int value) {
    ini.writeInteger(Condition, QString::fromUtf16(key), value);
  };
  integer(u"Theme", s_.StyleNum);
  integer(u"Lang", s_.LangNum);
  integer(u"MAGNIFICATION", s_.S_Mag);
  integer(u"CmdMode", s_.CmdMode);
  integer(u"DlmtStrNum", s_.DlmtStrNum);
  ini.writeString(Condition, QStringLiteral("DataPath"), QString());
  for (const ConditionFlag& flag : ConditionFlags)
    ini.writeBool(Condition, QString::fromUtf16(flag.key), s_.*flag.field);
  for (int zone : ZoneOrder)
    ini.writeBool(Condition, numbered(u"FldChkBx", zone), s_.FldChkBx[zone - 1]);
  for (int zone = 1; zone <= 6; ++zone)
    ini.writeInteger(Condition, numbered(u"HDCmbBx", zone), s_.HDCmbBx[zone - 1]);
  integer(u"FTCmbBx1", s_.FTCmbBx1);
  ini.writeString(Condition, QStringLiteral("FTCmbBx2"), s_.FTCmbBx2);
  integer(u"FStr_Num", s_.FStr_Num);
  integer(u"Trns_Num", s_.Trns_Num);
  if (indexes == ListIndexes::Include) {
    integer(u"FTR_StrNum", s_.FTR_StrNum);
    integer(u"FTRBk_StrNum", s_.FTRBk_StrNum);
  }
  ini.writeString(Condition, QStringLiteral("Font_Name"), s_.Font_Name);
  integer(u"Font_Size", s_.Font_Size);
  integer(u"Font_Color", s_.Font_Color);
  integer(u"Font_Atribute", s_.FontAT);
  // Last, so that the keys the program always wrote keep their order.
  ini.writeBool(Condition, QStringLiteral("Inspect_Flg"), s_.Inspect_Flg);
  ini.writeString(Condition, QStringLiteral("Clean_Suffix"), s_.Clean_Suffix);
}

void IniStore::writeColors(IniFile& ini) const {
  for (int group = 0; group < 4; ++group)
    ini.writeInteger(FullColor, numbered(u"Color", group + 1), s_.Color[group]);
}
