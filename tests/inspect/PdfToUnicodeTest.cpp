#include "findings/pdf/PdfToUnicode.h"

#include <gtest/gtest.h>

namespace {

std::string bytes(std::initializer_list<unsigned char> codes) {
  return std::string(codes.begin(), codes.end());
}

// A CID font's map as office programs write it: two-byte codes, single
// entries, a counting range and a range with one text per code.
const QByteArray TwoByteMap = R"(/CIDInit /ProcSet findresource begin
12 dict begin begincmap
1 begincodespacerange <0000> <FFFF> endcodespacerange
2 beginbfchar <0003> <0020> <0010> <7D66> endbfchar
2 beginbfrange <0020> <0022> <4E00> <0030> <0031> [<0066 0069> <00E9>] endbfrange
endcmap CMapName currentdict /CMap defineresource pop end end)";

TEST(PdfToUnicode, CodesReadThroughEveryKindOfEntry) {
  const PdfToUnicode map = PdfToUnicode::parse(TwoByteMap);
  struct Row {
    std::string codes;
    QString text;
  };
  const Row rows[] = {
      {bytes({0x00, 0x10, 0x00, 0x03}), QStringLiteral("給 ")},
      {bytes({0x00, 0x20, 0x00, 0x22}), QStringLiteral("一丂")},
      {bytes({0x00, 0x30, 0x00, 0x31}), QStringLiteral("fié")},
      // Unmapped codes, and half a code at the end, still show that text was there.
      {bytes({0x00, 0x23, 0x00}), QStringLiteral("\uFFFD\uFFFD")},
  };
  for (const Row& row : rows)
    EXPECT_EQ(map.decode(row.codes), row.text);
}

TEST(PdfToUnicode, MixedCodeLengthsFollowTheCodeSpaces) {
  const PdfToUnicode map = PdfToUnicode::parse(R"(
2 begincodespacerange <00> <80> <8140> <FFFF> endcodespacerange
2 beginbfchar <41> <0041> <8140> <3000> endbfchar)");
  EXPECT_EQ(map.decode(bytes({0x41, 0x81, 0x40, 0x41})), QStringLiteral("A\u3000A"));
}

TEST(PdfToUnicode, WhatCannotBeAMapGivesNone) {
  for (const char* cmap : {"", "beginbfchar <01> endbfchar",
                           "beginbfrange <0002> <0001> <41> "
                           "endbfrange",
                           "beginbfchar <0102030405> <41> endbfchar", "[<<<<((("})
    EXPECT_TRUE(PdfToUnicode::parse(cmap).isEmpty()) << cmap;
}

} // namespace
