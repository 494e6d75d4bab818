/*
 * Table-driven checks of how LaunchArguments::parse turns raw argument bytes and a current folder
 * into a ZoneRequest, an error text or a help flag. They also cover how toolkitArgumentCount
 * limits what Qt may read, and how ZoneRequest's encode and decode round-trip or refuse bytes.
 * Each parse call is independent. Relative paths are joined to the folder bytes it is given, so an
 * empty folder turns any relative path into an error while absolute paths still pass. Decode is
 * checked for exact round trips over every nonzero byte and for refusing each kind of damaged or
 * impossible encoding.
 */
#include "LaunchArguments.h"
#include "TempDir.h"
#include "ZoneRequest.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The current folder that relative paths are joined to: "c d" must come back as "/work/files/c d".
const QByteArray kHere = QByteArrayLiteral("/work/files");

// From "--zone N" on, every argument is a path. Only one "--" right after the zone is dropped; a
// later "--", "--help" or a second "--zone" becomes a path. "dir/" and "dir/./" both normalise to
// "/work/files/dir", while "/" stays the root. Non-UTF-8 bytes come back unchanged.
TEST(LaunchArguments, AZoneRunTakesEveryLaterArgumentAsAnAbsolutePath) {
  const struct {
    const char* name;
    QByteArrayList arguments;
    int zone;
    QByteArrayList paths;
  } rows[] = {
      {"absolute and relative", {"--zone", "3", "/a/b", "c d"}, 3, {"/a/b", "/work/files/c d"}},
      {"a first -- is no path",
       {"--zone", "1", "--", "-x", "--"},
       1,
       {"/work/files/-x", "/work/files/--"}},
      {"options after the zone are paths",
       {"--zone", "1", "--help", "--zone", "2"},
       1,
       {"/work/files/--help", "/work/files/--zone", "/work/files/2"}},
      {"a folder by its own name",
       {"--zone", "9", "dir/", "dir/./", "/"},
       9,
       {"/work/files/dir", "/work/files/dir", "/"}},
      {"bytes that are no UTF-8 stay",
       {"--zone", "1", "\xff\xfe\n$(x)"},
       1,
       {"/work/files/\xff\xfe\n$(x)"}},
      {"Qt's options before",
       {"-platform", "offscreen", "--after-restart", "--zone", "2", "f"},
       2,
       {"/work/files/f"}},
  };
  // Each row is parsed on its own; the row name is streamed into every failure so the failing case
  // can be told apart.
  for (const auto& row : rows) {
    const LaunchArguments parsed = LaunchArguments::parse(row.arguments, kHere);
    EXPECT_TRUE(parsed.error.isEmpty()) << row.name << ": " << parsed.error.toStdString();
    // ASSERT ends the test here, so the dereference below never runs on an empty request.
    ASSERT_TRUE(parsed.request) << row.name;
    EXPECT_EQ(*parsed.request, (ZoneRequest{row.zone, row.paths})) << row.name;
  }
}

// The clean-copy dialog takes its paths as a zone run does: none is an option.
TEST(LaunchArguments, ACleanRunTakesEveryLaterArgumentAsAnAbsolutePath) {
  // Same table shape as the zone runs, minus the zone: a clean run has none to give.
  const struct {
    const char* name;
    QByteArrayList arguments;
    QByteArrayList paths;
  } rows[] = {
      {"absolute and relative", {"--clean", "/a/b", "c d"}, {"/a/b", "/work/files/c d"}},
      {"a first -- is no path",
       {"--clean", "--", "-x", "--"},
       {"/work/files/-x", "/work/files/--"}},
      {"options after it are paths",
       {"--clean", "--zone", "2", "--help"},
       {"/work/files/--zone", "/work/files/2", "/work/files/--help"}},
      {"Qt's options before", {"-platform", "offscreen", "--clean", "f"}, {"/work/files/f"}},
      {"bytes that are no UTF-8 stay", {"--clean", "\xff 秘"}, {"/work/files/\xff 秘"}},
  };
  for (const auto& row : rows) {
    const LaunchArguments parsed = LaunchArguments::parse(row.arguments, kHere);
    EXPECT_TRUE(parsed.error.isEmpty()) << row.name << ": " << parsed.error.toStdString();
    ASSERT_TRUE(parsed.request) << row.name;
    // A clean request is expected as zone 0 with its third field true, which decode below also
    // demands.
    EXPECT_EQ(*parsed.request, (ZoneRequest{0, row.paths, true})) << row.name;
  }
}

// Qt's own options and "--after-restart" alone produce neither a request nor an error nor help.
// Only a bare "--help" sets help.
TEST(LaunchArguments, WithoutAZoneNothingIsRun) {
  for (const QByteArrayList& arguments :
       {QByteArrayList{}, QByteArrayList{"--after-restart"}, QByteArrayList{"-style", "fusion"}}) {
    const LaunchArguments parsed = LaunchArguments::parse(arguments, kHere);
    EXPECT_FALSE(parsed.request);
    EXPECT_TRUE(parsed.error.isEmpty()) << parsed.error.toStdString();
    EXPECT_FALSE(parsed.help);
  }
  EXPECT_TRUE(LaunchArguments::parse({"--help"}, kHere).help);
}

// Each row must fail with a nonempty error and no request. The rows cover a bare file name, a
// missing or non-numeric zone, zones 0 and 10 (outside what the other rows accept), no path or
// only "--", an empty path, and a relative path with no current folder.
TEST(LaunchArguments, UsageErrorsNameTheirReason) {
  const struct {
    QByteArrayList arguments;
    QByteArray folder;
  } rows[] = {
      {{"file.txt"}, kHere},
      {{"--zone"}, kHere},
      {{"--zone", "0", "f"}, kHere},
      {{"--zone", "10", "f"}, kHere},
      {{"--zone", "one", "f"}, kHere},
      {{"--zone", "1"}, kHere},
      {{"--zone", "1", "--"}, kHere},
      {{"--zone", "1", "/a", ""}, kHere},
      {{"--zone", "1", "relative"}, QByteArray()},
      {{"--clean"}, kHere},
      {{"--clean", "--"}, kHere},
      {{"--clean", "relative"}, QByteArray()},
  };
  for (const auto& row : rows) {
    const LaunchArguments parsed = LaunchArguments::parse(row.arguments, row.folder);
    EXPECT_FALSE(parsed.request) << row.arguments.join(' ').toStdString();
    EXPECT_FALSE(parsed.error.isEmpty()) << row.arguments.join(' ').toStdString();
  }
  EXPECT_TRUE(LaunchArguments::parse({"--zone", "1", "/a"}, QByteArray()).request)
      << "absolute paths need no current folder";
}

// Qt takes -platform, -platformpluginpath, -reverse ... wherever it meets
// them: a file of that name must never reach it.
TEST(LaunchArguments, QtReadsOnlyWhatComesBeforeTheZoneRun) {
  // toolkit is how many leading arguments Qt may see. Counting stops at "--zone", "--clean" or
  // "--": "-style fusion --zone ..." gives 2, "-reverse -- ..." gives 1. "--after-restart" is
  // counted like a Qt argument.
  const struct {
    QByteArrayList arguments;
    int toolkit;
  } rows[] = {
      {{}, 0},
      {{"-platform", "offscreen", "-reverse"}, 3},
      {{"--zone", "1", "-platformpluginpath", "-reverse"}, 0},
      {{"-style", "fusion", "--zone", "1", "-platform", "minimal"}, 2},
      {{"-reverse", "--", "-platform", "minimal"}, 1},
      {{"--after-restart", "--zone", "1", "--", "-reverse"}, 1},
      {{"-reverse", "--clean", "-platform", "minimal"}, 1},
  };
  for (const auto& row : rows)
    EXPECT_EQ(LaunchArguments::toolkitArgumentCount(row.arguments), row.toolkit)
        << row.arguments.join(' ').toStdString();
}

// The root is taken in canonical form, so the expected path does not depend on how the temporary
// folder's path is spelled. "sub/.." must resolve to that root itself.
TEST(LaunchArguments, ALastDotDotNamesTheFolderItLeadsTo) {
  TempDir tmp;
  tmp.mkdir(QStringLiteral("sub"));
  const QByteArray root = QFileInfo(tmp.path()).canonicalFilePath().toUtf8();
  const LaunchArguments parsed = LaunchArguments::parse({"--zone", "1", "sub/.."}, root);
  ASSERT_TRUE(parsed.request);
  EXPECT_EQ(parsed.request->paths, QByteArrayList{root});
}

// Bytes 1 to 255 go into one path. NUL is left out because decode refuses a NUL inside a path. The
// clean request uses a path that looks like a Qt option and must still survive.
TEST(ZoneRequest, DecodeGivesBackWhatWasEncoded) {
  QByteArray everyByte;
  for (int i = 1; i < 256; ++i)
    everyByte.append(char(i));
  const ZoneRequest request{8, {"/a", "/" + everyByte, "/files/「秘」 report.pdf"}};
  EXPECT_EQ(ZoneRequest::decode(request.encode()), request);
  const ZoneRequest clean{0, {"/" + everyByte, "/-platform"}, true};
  EXPECT_EQ(ZoneRequest::decode(clean.encode()), clean);
}

// Encodings start with a 4-byte tag ("another tag" swaps it). The 4 bytes at offset 8 are
// overwritten to announce a huge number of paths, so decode must notice that far fewer bytes
// follow. The rows repeat the zone rules of parse: zone 0 only together with the clean flag, and a
// clean request still needs a path.
TEST(ZoneRequest, DecodeRefusesWhatEncodeCannotHaveMade) {
  const QByteArray good = ZoneRequest{1, {"/a", "/b"}}.encode();
  QByteArray hugeCount = ZoneRequest{1, {"/a"}}.encode();
  hugeCount.replace(8, 4, QByteArray("\x7f\xff\xff\xff", 4));
  const struct {
    const char* name;
    QByteArray bytes;
  } rows[] = {
      {"nothing", QByteArray()},
      {"cut short", good.chopped(1)},
      {"a byte more", good + 'x'},
      {"another tag", QByteArray("XXXX") + good.mid(4)},
      {"zone 0", ZoneRequest{0, {"/a"}}.encode()},
      {"zone 10", ZoneRequest{10, {"/a"}}.encode()},
      {"no path", ZoneRequest{1, {}}.encode()},
      {"a relative path", ZoneRequest{1, {"/a", "b"}}.encode()},
      {"an empty path", ZoneRequest{1, {QByteArray()}}.encode()},
      {"a NUL in a path", ZoneRequest{1, {QByteArray("/a\0b", 4)}}.encode()},
      {"more paths announced than bytes", hugeCount},
      {"a clean request with a zone", ZoneRequest{1, {"/a"}, true}.encode()},
      {"a clean request without paths", ZoneRequest{0, {}, true}.encode()},
  };
  for (const auto& row : rows)
    EXPECT_FALSE(ZoneRequest::decode(row.bytes)) << row.name;
}

} // namespace
