/*
 * Runs checkLegacyCopy on one finding at a time and checks where it lands: in remaining, in
 * keptOnPurpose under its location, or in neither. The cases cover revision values, an author
 * property, a comment author, macros with and without removal asked, and an unreadable part.
 */
#include "LegacyCopyCheck.h"

#include <gtest/gtest.h>

namespace {

// Only category, value and location vary between cases; the other two fields stay empty and the
// last one is 1 in every case.
Finding found(FindingCategory category, const QString& value, const QString& where) {
  return Finding{category, {}, value, where, {}, 1};
}

struct CheckCase {
  const char* name;
  Finding finding;
  CleanOptions options;
  bool remains;
  bool kept;
};

TEST(LegacyCopyCheckTest, SortsWhatTheOfficeLeftInTheCopy) {
  const auto revision = [](const char* value) {
    return found(FindingCategory::Revision, QString::fromLatin1(value),
                 QStringLiteral("SummaryInformation 9"));
  };
  // Only the "macros asked to go" case uses these options; every other case passes default
  // CleanOptions.
  CleanOptions macrosGo;
  macrosGo.removeMacros = true;
  const CheckCase cases[] = {
      {"revision number reset to nothing", revision("0"), {}, false, true},
      {"revision number of the office's own store", revision("1"), {}, false, true},
      {"revision number counting edits", revision("12"), {}, true, false},
      {"author",
       found(FindingCategory::Property, QStringLiteral("Jiro"),
             QStringLiteral("SummaryInformation 4")),
       {},
       true,
       false},
      {"comment author",
       found(FindingCategory::Comment, QStringLiteral("Taro"), QStringLiteral("Workbook NOTE")),
       {},
       true,
       false},
      {"macros not asked to go",
       found(FindingCategory::Macro, QStringLiteral("Macros"), QStringLiteral("Macros")),
       {},
       false,
       false},
      {"macros asked to go",
       found(FindingCategory::Macro, QStringLiteral("Macros"), QStringLiteral("Macros")), macrosGo,
       true, false},
      {"unreadable part",
       found(FindingCategory::Unreadable, QStringLiteral("bad"), QStringLiteral("WordDocument")),
       {},
       true,
       false},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    const LegacyCopyCheck check = checkLegacyCopy({c.finding}, c.options);
    // Revision values 0 and 1 are expected to leave nothing remaining but be listed as kept on
    // purpose, while 12 remains; a macro finding remains only when removeMacros is set.
    EXPECT_EQ(check.remaining.size(), c.remains ? 1 : 0);
    EXPECT_EQ(check.keptOnPurpose, c.kept ? QStringList{c.finding.where} : QStringList());
  }
}

} // namespace
