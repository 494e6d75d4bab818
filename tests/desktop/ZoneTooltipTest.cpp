/*
 * Checks the tooltip text that zoneTooltip builds for each zone. Every row starts from
 * panelSettings for its language, may apply its own change to those settings, and then requires
 * each listed fragment to appear in the tooltip. A second test checks that copies and backups are
 * mentioned only when the settings make them.
 */
#include "ZoneTooltip.h"
#include "TDropSettings.h"

#include <gtest/gtest.h>

namespace {

// These are the base settings for every row. HDCmbBx[0] = 1 picks 「秘」 for zone 1, so its tooltip
// names that header. HDCmbBx[1] = 0 picks the "none" entry, so zone 2 removes the header. The
// footer text _yymmdd is the one the zone 9 rows expect.
TDropSettings panelSettings(int lang) {
  TDropSettings s;
  s.LangNum = lang;
  s.SlotList = {lang == 0 ? QStringLiteral("（なし）") : QStringLiteral("（None）"),
                QStringLiteral("「秘」")};
  s.HDCmbBx[0] = 1;
  s.HDCmbBx[1] = 0;
  s.FTCmbBx1 = 2;
  s.FTCmbBx2 = QStringLiteral("_yymmdd");
  return s;
}

TEST(ZoneTooltip, SaysWhatEachZoneDoesAndItsCommandLine) {
  const struct {
    const char* name;
    int lang;
    int zone;
    std::function<void(TDropSettings&)> change;
    std::vector<const char16_t*> parts;
  } rows[] = {
      {"header", 0, 1, {}, {u"ヘッダー 「秘」 を付け", u"tessaly --zone 1 "}},
      {"header en", 1, 1, {}, {u"Puts the header 「秘」", u"tessaly --zone 1 "}},
      {"header as copy", 1, 1, [](TDropSettings& s) { s.Copy_Flg = true; }, {u"a copy gets"}},
      {"no header removes", 0, 2, {}, {u"ヘッダーを取り除きます", u"tessaly --zone 2 "}},
      {"no header en", 1, 2, {}, {u"Removes the header", u"--zone 2 "}},
      {"RF deletion", 0, 7, {}, {u"末尾", u"3文字", u"RF: は右側", u"--zone 7 "}},
      {"RF deletion en", 1, 7, {}, {u"last 3 characters", u"RF: means", u"--zone 7 "}},
      {"LF deletion",
       1,
       7,
       [](TDropSettings& s) { s.LeftF_Flg = true; },
       {u"first 3 characters", u"LF: means"}},
      {"properties", 0, 8, {}, {u"文書プロパティ", u"--zone 8 "}},
      {"properties en", 1, 8, {}, {u"only read", u"--zone 8 "}},
      {"RF footer", 1, 9, {}, {u"footer _yymmdd at the end", u"RF: means", u"--zone 9 "}},
      {"LF footer",
       0,
       9,
       [](TDropSettings& s) { s.FtMode = false; },
       {u"先頭にフッター _yymmdd", u"LF: は左側"}},
      {"backup", 1, 9, [](TDropSettings& s) { s.FCopy_Flg = true; }, {u"(a backup)"}},
  };
  // Each row gets a fresh copy of the settings, so a change made for one row never reaches the
  // next.
  for (const auto& row : rows) {
    TDropSettings s = panelSettings(row.lang);
    if (row.change)
      row.change(s);
    const QString tip = zoneTooltip(s, row.zone);
    for (const char16_t* part : row.parts)
      EXPECT_TRUE(tip.contains(QString::fromUtf16(part))) << row.name << ": " << tip.toStdString();
  }
}

// The base settings set neither Copy_Flg nor FCopy_Flg, so no tooltip may speak of a copy or a
// backup.
TEST(ZoneTooltip, MentionsCopiesOnlyWhereTheyAreMade) {
  TDropSettings s = panelSettings(1);
  EXPECT_FALSE(zoneTooltip(s, 1).contains(QStringLiteral("copy")));
  EXPECT_FALSE(zoneTooltip(s, 9).contains(QStringLiteral("backup")));
  EXPECT_FALSE(zoneTooltip(s, 2).contains(QStringLiteral("copy"))) << "a removal names no copy";
}

} // namespace
