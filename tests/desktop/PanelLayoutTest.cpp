/*
 * Checks the panel's layout helpers against fixed tables: margins per screen DPI, the smaller font
 * that zone 9 uses for date-like captions, the caption, visibility and colour group of each zone
 * built from TDropSettings, zone height, alpha and colour conversion, the window title for each
 * mode pair, and which hint to show.
 */
#include "PanelLayout.h"

#include <gtest/gtest.h>

using namespace PanelLayout;

TEST(PanelLayout, MarginsFollowTheScreenDensity) {
  struct Row {
    double dpi;
    int side, bottom;
  };
  // The side margins grow with DPI (2 up to 120, 3 at 144, 4 at 192), while the bottom margin
  // stays 1 until 192, where it becomes 2.
  for (const Row& r : {Row{96, 2, 1}, Row{120, 2, 1}, Row{144, 3, 1}, Row{192, 4, 2}}) {
    const ZoneMargins m = marginsForDpi(r.dpi);
    EXPECT_EQ(m.top, r.side) << r.dpi;
    EXPECT_EQ(m.left, r.side) << r.dpi;
    EXPECT_EQ(m.right, r.side) << r.dpi;
    EXPECT_EQ(m.bottom, r.bottom) << r.dpi;
  }
}

TEST(PanelLayout, Zone9FontShrinksForDatePatterns) {
  struct Row {
    const char* caption;
    double dpi;
    int size;
  };
  // The base size is 11. _yymmdd gives 8 at 96 and 120 DPI but 9 at 144, and _yymmddhhnn gives 9.
  // Upper-case _YYMM shrinks too, while _bak or nothing after the prefix keeps 11.
  const Row rows[] = {
      {"RF:_yymmdd", 96, 8}, {"RF:_yymmddhhnn", 96, 9}, {"RF:_bak", 96, 11},
      {"LF:_YYMM", 96, 8},   {"RF:_yymmdd", 120, 8},    {"RF:_yymmdd", 144, 9},
      {"RF:_DDHH", 144, 10}, {"RF:(hhnn)", 96, 8},      {"RF:", 96, 11},
  };
  for (const Row& r : rows)
    EXPECT_EQ(zone9FontSize(QString::fromLatin1(r.caption), 11, r.dpi), r.size)
        << r.caption << " at " << r.dpi;
}

TEST(PanelLayout, ZoneCaptionsInBothLanguages) {
  TDropSettings s;
  s.FldChkBx.fill(true);
  s.SlotList = {QStringLiteral("（なし）"), QStringLiteral("「秘」"), QStringLiteral(" 社外秘 ")};
  // The slots index SlotList: 0, 1 and 2 pick entries, and both -1 and the out-of-range 7 give an
  // empty caption.
  s.HDCmbBx = {1, 2, 0, -1, 7, 1};
  s.FTCmbBx1 = 2;
  s.FTCmbBx2 = QStringLiteral("_yymmdd");

  auto z = zones(s);
  EXPECT_EQ(z[0].caption, QStringLiteral("「秘」"));
  EXPECT_EQ(z[1].caption, QStringLiteral(" 社外秘 ")); // exactly as listed
  EXPECT_EQ(z[2].caption, QStringLiteral("（なし）"));
  EXPECT_EQ(z[3].caption, QString());
  EXPECT_EQ(z[4].caption, QString());
  EXPECT_EQ(z[6].caption, QStringLiteral("RF:3字削除"));
  EXPECT_EQ(z[7].caption, QStringLiteral("プロパティ表示"));
  EXPECT_EQ(z[8].caption, QStringLiteral("RF:_yymmdd"));
  EXPECT_EQ(shownCount(z), 9);

  s.LangNum = 1;
  s.LeftF_Flg = true;
  // LeftF_Flg only changes the RF prefixes to LF once deriveFtMode has run, and LangNum 1 turns
  // the fixed captions into English.
  s.deriveFtMode();
  z = zones(s);
  EXPECT_EQ(z[6].caption, QStringLiteral("LF:3char del"));
  EXPECT_EQ(z[7].caption, QStringLiteral("Property disp."));
  EXPECT_EQ(z[8].caption, QStringLiteral("LF:_yymmdd"));

  s.FTCmbBx1 = -1;
  s.FldChkBx = {false, false, false, false, false, false, true, false, false};
  z = zones(s);
  EXPECT_EQ(z[6].caption, QStringLiteral("LF:char del"));
  EXPECT_EQ(shownCount(z), 1);
  EXPECT_FALSE(z[0].shown);
  // The group is the index into the four Color entries, so zone index 6 is painted with Color[1]
  // and index 8 with Color[3].
  EXPECT_EQ(z[6].group, 1);
  EXPECT_EQ(z[0].group, 0);
  EXPECT_EQ(z[8].group, 3);
}

TEST(PanelLayout, HeightsAlphaAndColours) {
  // The expected heights fit 240 less top plus bottom margin per zone, divided by the count: (240
  // - 3*3) / 3 = 77, and 240 - 6 = 234 at 192 DPI.
  EXPECT_EQ(zoneHeight(240, 3, marginsForDpi(96)), 77);
  EXPECT_EQ(zoneHeight(240, 1, marginsForDpi(192)), 234);
  EXPECT_EQ(zoneHeight(240, 0, marginsForDpi(96)), -1);
  // Alpha is 255 minus the transparency number: 25 gives 230.
  EXPECT_EQ(alphaFor(0), 255);
  EXPECT_EQ(alphaFor(25), 230);
  EXPECT_EQ(alphaFor(100), 155);
  EXPECT_EQ(colorOf(80802018), QColor(226, 240, 208));
  EXPECT_EQ(colorOf(kHighlightColor), QColor(254, 243, 194));
}

TEST(PanelLayout, WindowCaptionNamesBothModes) {
  struct Row {
    bool copy, fcopy;
    const char16_t* ja;
    const char16_t* en;
  };
  const Row rows[] = {
      {true, true, u"Tessalyパネル~BK/BKmode~", u"Tessaly Panel ~BK/BKmode~"},
      {true, false, u"Tessalyパネル~BK/RNmode~", u"Tessaly Panel ~BK/RNmode~"},
      {false, true, u"Tessalyパネル~RN/BKmode~", u"Tessaly Panel ~RN/BKmode~"},
      {false, false, u"Tessalyパネル~RN/RNmode~", u"Tessaly Panel ~RN/RNmode~"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(windowCaption(r.copy, r.fcopy, 0), QString::fromUtf16(r.ja));
    EXPECT_EQ(windowCaption(r.copy, r.fcopy, 1), QString::fromUtf16(r.en));
  }
}

TEST(PanelLayout, HintsPreferTheShortHeaderList) {
  TDropSettings s;
  s.HdrList = {QStringLiteral("（なし）")};
  // With one list entry the list hint wins whatever the second argument. With two entries, 0 asks
  // for a header selection and 1 gives no hint.
  EXPECT_EQ(hintFor(s, 3), Hint::HeaderList);
  EXPECT_EQ(hintFor(s, 0), Hint::HeaderList);
  s.HdrList << QStringLiteral("「秘」");
  EXPECT_EQ(hintFor(s, 0), Hint::HeaderSelection);
  EXPECT_EQ(hintFor(s, 1), Hint::None);

  EXPECT_EQ(
      hintText(Hint::HeaderList, 0),
      QStringLiteral("【Headerリスト】\n付加および削除したいHeaderのリストを作成してください"));
  EXPECT_EQ(hintText(Hint::HeaderSelection, 1),
            QStringLiteral("【Header Slection】\nSelect Header from the drop-down list and "
                           "click\nPlease check to enable it."));
}
