/*
 * Unit tests of CliOptions::parse, which turns an argument list into an optional options value and
 * fills error when it refuses. A table of refused argument lists runs through one parameterized
 * test that only demands a refusal with some reason. The other tests check what a successful parse
 * yields: the action, zone, absolute paths, the optional time and drop number, and the clean
 * flags. No process is started; paths are resolved against the current directory or a temporary
 * folder.
 */
#include "CliOptions.h"
#include "QtPrinters.h"
#include "TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// One refused argument list. name labels the instance in test names and in failure output.
struct UsageCase {
  const char* name;
  QStringList args;

  // Lets gtest print the case by its name instead of dumping its bytes.
  friend void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }
};

class CliUsageErrors : public testing::TestWithParam<UsageCase> {};

// Only the refusal and a non-empty reason are required; the wording is not checked.
TEST_P(CliUsageErrors, AreRefusedWithAReason) {
  QString error;
  EXPECT_FALSE(CliOptions::parse(GetParam().args, error).has_value());
  EXPECT_FALSE(error.isEmpty());
}

// The name generator makes each case's name the instance suffix, so names must stay unique and
// usable as identifiers. The cases cover: a zone that is missing or out of range (0 and 10 are
// both refused), a --now date without a time, two actions at once, options that belong to another
// action, and an --undo number that is zero or not a whole number.
INSTANTIATE_TEST_SUITE_P(
    Table, CliUsageErrors,
    testing::Values(
        UsageCase{"NoZone", {QStringLiteral("a.txt")}},
        UsageCase{"ZoneZero", {QStringLiteral("--zone"), QStringLiteral("0"), QStringLiteral("a")}},
        UsageCase{"ZoneTen", {QStringLiteral("--zone"), QStringLiteral("10"), QStringLiteral("a")}},
        UsageCase{"ZoneNotANumber",
                  {QStringLiteral("--zone"), QStringLiteral("x"), QStringLiteral("a")}},
        UsageCase{"ZoneWithoutValue", {QStringLiteral("a"), QStringLiteral("--zone")}},
        UsageCase{"NoPath", {QStringLiteral("--zone"), QStringLiteral("2")}},
        UsageCase{"UnknownOption",
                  {QStringLiteral("--zone"), QStringLiteral("2"), QStringLiteral("--force"),
                   QStringLiteral("a")}},
        UsageCase{"BadNow",
                  {QStringLiteral("--zone"), QStringLiteral("9"), QStringLiteral("--now"),
                   QStringLiteral("2023-12-15"), QStringLiteral("a")}},
        UsageCase{"UndoAndHistory", {QStringLiteral("--undo"), QStringLiteral("--history")}},
        UsageCase{"UndoIdZero", {QStringLiteral("--undo"), QStringLiteral("0")}},
        UsageCase{"UndoIdNotANumber", {QStringLiteral("--undo"), QStringLiteral("12a")}},
        UsageCase{"UndoWithZone",
                  {QStringLiteral("--undo"), QStringLiteral("--zone"), QStringLiteral("1")}},
        UsageCase{"HistoryWithPath", {QStringLiteral("--history"), QStringLiteral("a")}},
        UsageCase{"JsonWithoutHistory", {QStringLiteral("--undo"), QStringLiteral("--json")}},
        UsageCase{"JsonWithDrop",
                  {QStringLiteral("--zone"), QStringLiteral("1"), QStringLiteral("--json"),
                   QStringLiteral("a")}},
        UsageCase{"CleanWithoutPath", {QStringLiteral("--clean"), QStringLiteral("--json")}},
        UsageCase{"CleanWithZone",
                  {QStringLiteral("--clean"), QStringLiteral("--zone"), QStringLiteral("1"),
                   QStringLiteral("a")}},
        UsageCase{"CleanWithNow",
                  {QStringLiteral("--clean"), QStringLiteral("--now"),
                   QStringLiteral("2023-12-15T14:05:09"), QStringLiteral("a")}},
        UsageCase{"CleanAndUndo", {QStringLiteral("--clean"), QStringLiteral("--undo")}},
        UsageCase{"RemoveWithoutClean",
                  {QStringLiteral("--zone"), QStringLiteral("1"), QStringLiteral("--remove-hidden"),
                   QStringLiteral("a")}},
        UsageCase{"ForceWithHistory", {QStringLiteral("--history"), QStringLiteral("--force")}}),
    [](const testing::TestParamInfo<UsageCase>& info) { return info.param.name; });

// Paths keep their order whatever options stand between them. A relative path is joined to the
// current directory and loses its trailing slash. After "--", a word starting with a dash is a
// path.
TEST(CliOptions, PathsBecomeAbsoluteWithoutTrailingSlashInOrder) {
  QString error;
  const auto options = CliOptions::parse({QStringLiteral("b/"), QStringLiteral("--zone"),
                                          QStringLiteral("3"), QStringLiteral("/x/a.txt"),
                                          QStringLiteral("--"), QStringLiteral("-dash.txt")},
                                         error);
  ASSERT_TRUE(options.has_value()) << error.toStdString();
  EXPECT_EQ(options->zone, 3);
  const QStringList expected{QDir::current().filePath(QStringLiteral("b")),
                             QStringLiteral("/x/a.txt"),
                             QDir::current().filePath(QStringLiteral("-dash.txt"))};
  EXPECT_EQ(options->paths, expected);
}

// Each row gives a path containing "." or ".." and the entry it must reach. Comparing canonical
// paths checks where the path leads. Comparing file names checks that the parsed path ends in that
// entry's own name rather than in ".." or ".".
TEST(CliOptions, DotDotIsLeftToTheFileSystem) {
  // Through a symbolic link, ".." names the link target's parent, not the
  // folder the text suggests: a text rule would pick the decoy.
  TempDir tmp;
  tmp.mkdir(QStringLiteral("real/sub"));
  tmp.write(QStringLiteral("real/report.txt"), "real");
  tmp.write(QStringLiteral("report.txt"), "decoy");
  // The link's target is relative to tmp, so link/.. is real. Read as text, the path would point
  // to tmp itself, where the decoy report.txt lies.
  QFile::link(QStringLiteral("real/sub"), tmp.file(QStringLiteral("link")));
  const struct {
    const char* given;
    const char* names;
  } rows[] = {{"link/../report.txt", "real/report.txt"},
              {"real/sub/..", "real"},
              {"real/sub/../.", "real"},
              {"real/./", "real"}};
  for (const auto& row : rows) {
    QString error;
    const auto options = CliOptions::parse(
        {QStringLiteral("--zone"), QStringLiteral("9"), tmp.file(QString::fromUtf8(row.given))},
        error);
    ASSERT_TRUE(options.has_value()) << error.toStdString();
    const QFileInfo named(options->paths.at(0));
    const QFileInfo expected(tmp.file(QString::fromUtf8(row.names)));
    EXPECT_EQ(named.canonicalFilePath(), expected.canonicalFilePath()) << row.given;
    EXPECT_EQ(named.fileName(), expected.fileName()) << row.given;
  }
}

// No time zone is given, so the expected value is a local time; a value in UTC or another zone
// would compare unequal.
TEST(CliOptions, NowIsLocalDateAndTime) {
  QString error;
  const auto options =
      CliOptions::parse({QStringLiteral("--zone"), QStringLiteral("9"), QStringLiteral("--now"),
                         QStringLiteral("2023-12-15T14:05:09"), QStringLiteral("a")},
                        error);
  ASSERT_TRUE(options.has_value());
  ASSERT_TRUE(options->now.has_value());
  EXPECT_EQ(*options->now, QDateTime(QDate(2023, 12, 15), QTime(14, 5, 9)));
}

// A number right after --undo becomes the drop id, wherever --undo stands in the list. An option
// in that place leaves the id empty.
TEST(CliOptions, UndoTakesAnOptionalDropNumber) {
  struct Row {
    QStringList args;
    std::optional<qint64> id;
  };
  const Row rows[] = {
      {{QStringLiteral("--undo")}, std::nullopt},
      {{QStringLiteral("--undo"), QStringLiteral("42")}, 42},
      {{QStringLiteral("--undo"), QStringLiteral("--config"), QStringLiteral("/c")}, std::nullopt},
      {{QStringLiteral("--config"), QStringLiteral("/c"), QStringLiteral("--undo"),
        QStringLiteral("7")},
       7},
  };
  for (const Row& row : rows) {
    QString error;
    const auto options = CliOptions::parse(row.args, error);
    ASSERT_TRUE(options.has_value()) << error.toStdString();
    EXPECT_EQ(options->action, CliOptions::Action::Undo);
    EXPECT_EQ(options->undoId, row.id);
  }
  QString error;
  // --json may also come before --history.
  const auto history =
      CliOptions::parse({QStringLiteral("--json"), QStringLiteral("--history")}, error);
  ASSERT_TRUE(history.has_value()) << error.toStdString();
  EXPECT_EQ(history->action, CliOptions::Action::History);
  EXPECT_TRUE(history->json);
}

// Each --remove option sets only its own flag and may stand before or after --clean; flags that
// are not given stay false.
TEST(CliOptions, CleanTakesWhatToRemoveBeyondTheDefaults) {
  QString error;
  const auto options = CliOptions::parse(
      {QStringLiteral("--remove-notes"), QStringLiteral("--clean"), QStringLiteral("a.docx"),
       QStringLiteral("--force"), QStringLiteral("--remove-links"), QStringLiteral("--json")},
      error);
  ASSERT_TRUE(options.has_value()) << error.toStdString();
  EXPECT_EQ(options->action, CliOptions::Action::Clean);
  EXPECT_TRUE(options->json);
  EXPECT_TRUE(options->clean.removeNotes);
  EXPECT_TRUE(options->clean.removeLinks);
  EXPECT_TRUE(options->clean.force);
  EXPECT_FALSE(options->clean.removeHidden);
  EXPECT_FALSE(options->clean.removeAttachments);
  EXPECT_FALSE(options->clean.removeMacros);
  EXPECT_EQ(options->paths, QStringList{QDir::current().filePath(QStringLiteral("a.docx"))});
}

// --help parses on its own, without any action's arguments.
TEST(CliOptions, HelpNeedsNothingElse) {
  QString error;
  const auto options = CliOptions::parse({QStringLiteral("--help")}, error);
  ASSERT_TRUE(options.has_value());
  EXPECT_TRUE(options->help);
}

} // namespace
