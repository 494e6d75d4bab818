/*
 * Checks the text helpers for office values: how dates are padded, how lists are joined with
 * commas, and how office messages are trimmed.
 */
#include "OfficeValueText.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(OfficeValueTextTest, DatesArePaddedAndAnUnsetDateIsEmpty) {
  // Month, day and time get two digits and the year at least four, so 999 becomes 0999 while 12345
  // keeps all five digits. All zeros means no date and gives empty text.
  EXPECT_EQ(OfficeValueText::date(2024, 3, 5, 9, 5, 7), QStringLiteral("2024/03/05 09:05:07"));
  EXPECT_EQ(OfficeValueText::date(999, 12, 31, 23, 59, 59), QStringLiteral("0999/12/31 23:59:59"));
  EXPECT_EQ(OfficeValueText::date(12345, 1, 1, 0, 0, 0), QStringLiteral("12345/01/01 00:00:00"));
  EXPECT_EQ(OfficeValueText::date(0, 0, 0, 0, 0, 0), QString());
}

TEST(OfficeValueTextTest, ItemsAreJoinedWithACommaOnceTheTextHasBegun) {
  using L = QStringList;
  EXPECT_EQ(OfficeValueText::joined(L{u"a"_qs, u"b"_qs, u"c"_qs}), u"a,b,c"_qs);
  EXPECT_EQ(OfficeValueText::joined(L{}), QString());
  // An empty item before any text adds no comma; after it, an empty field.
  EXPECT_EQ(OfficeValueText::joined(L{QString(), u"b"_qs, QString(), u"d"_qs}), u"b,,d"_qs);
}

TEST(OfficeValueTextTest, OfficeMessagesLoseTheirSourceLocation) {
  // The trailing " at" with a source path and line is cut off. A message without one is kept as it
  // is, and a load-error message of the handler form shown yields empty text.
  EXPECT_EQ(OfficeValueText::officeMessage(
                u"Unsupported URL <file:///d/x.odt>: \"type detection failed\" at "
                u"./framework/source/loadenv/loadenv.cxx:189"_qs),
            u"Unsupported URL <file:///d/x.odt>: \"type detection failed\""_qs);
  EXPECT_EQ(OfficeValueText::officeMessage(u"General Error."_qs), u"General Error."_qs);
  EXPECT_EQ(
      OfficeValueText::officeMessage(
          u"SfxBaseModel::handleLoadError: 0x0x4b0b at ./sfx2/source/doc/sfxbasemodel.cxx:1"_qs),
      QString());
}

} // namespace
