#include "ExtRegCheck.h"
#include "ExtSplit.h"
#include "QtPrinters.h"
#include "StrClassCheck.h"
#include "TestMimeTypes.h"

#include <gtest/gtest.h>

namespace {

struct ClassCase {
  int charClass;
  QString text;
  bool expected;
};

TEST(StrClassCheck, ClassesHoldOnlyTheirAsciiCharacters) {
  const ClassCase cases[] = {
      {0, QStringLiteral("231215"), true},
      {0, QStringLiteral("_231215"), false},
      {0, QString(), false},
      {0, QStringLiteral("１２"), false}, // full-width digits are not ASCII
      {1, QStringLiteral("_231215~01"), true},
      {1, QStringLiteral(" !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"), true},
      {1, QStringLiteral("_v1"), false},
      {2, QStringLiteral("_kelpa Z~"), true},
      {2, QStringLiteral("報告"), false},
      {2, QStringLiteral("tab\t"), false},
      {2, QStringLiteral("\x7f"), false},
      {2, QString::fromUcs4(U"a\U0001F600"), false}, // beyond the BMP
      {3, QStringLiteral("docx2"), true},
      {3, QStringLiteral("tar_gz"), false},
      {3, QStringLiteral("ä"), false},
      {4, QStringLiteral("1"), false},
  };
  for (const ClassCase& c : cases)
    EXPECT_EQ(StrClassCheck(c.charClass, c.text), c.expected)
        << c.charClass << " " << qPrintable(c.text);
}

class NameSplitTest : public ::testing::Test {
protected:
  void SetUp() override { registerTestMimeTypes(); }
};

TEST_F(NameSplitTest, ExtRegCheckAsksTheMimeDatabase) {
  EXPECT_TRUE(ExtRegCheck(QStringLiteral(".tslyreg")));
  EXPECT_TRUE(ExtRegCheck(QStringLiteral(".TSLYREG"))); // globs ignore case
  EXPECT_FALSE(ExtRegCheck(QStringLiteral(".tslynone")));
  EXPECT_FALSE(ExtRegCheck(QStringLiteral("tslyreg")));
  EXPECT_FALSE(ExtRegCheck(QStringLiteral(".")));
  EXPECT_FALSE(ExtRegCheck(QString()));
}

struct SplitCase {
  QString name;
  QString base;
  QString ext;
};

TEST_F(NameSplitTest, ExtSplitKeepsUnknownOrOddEndingsInTheBase) {
  const SplitCase cases[] = {
      {QStringLiteral("report.docx"), QStringLiteral("report"), QStringLiteral(".docx")},
      {QStringLiteral("a.b.XLSX"), QStringLiteral("a.b"), QStringLiteral(".XLSX")},
      {QStringLiteral(".docx"), QString(), QStringLiteral(".docx")},
      {QStringLiteral("資料_kelpa.txt"), QStringLiteral("資料_kelpa"), QStringLiteral(".txt")},
      {QStringLiteral("report.final"), QStringLiteral("report.final"), QString()},
      {QStringLiteral("version.v1_2"), QStringLiteral("version.v1_2"), QString()},
      {QStringLiteral("archive.tar_231215"), QStringLiteral("archive.tar_231215"), QString()},
      {QStringLiteral("trailing."), QStringLiteral("trailing."), QString()},
      {QStringLiteral("noext"), QStringLiteral("noext"), QString()},
  };
  for (const SplitCase& c : cases) {
    const ExtSplit split(c.name);
    EXPECT_EQ(split.base, c.base) << qPrintable(c.name);
    EXPECT_EQ(split.ext, c.ext) << qPrintable(c.name);
  }
}

} // namespace
