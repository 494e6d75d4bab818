/*
 * Parameterised tests of FileNameTrns, which puts a header from a list at the front of a dropped
 * file or folder name, removes it, or exchanges it for another, either by renaming or, with
 * Copy_Flg, by copying. Each Row sets the settings, creates its files and drops one path with a
 * slot index into the header list. The test then compares the folder snapshot, the user messages,
 * the absence of errors, and which paths the property check saw. In these rows slot 0 removes a
 * header, and any other valid slot adds that list item or exchanges the current header for it.
 */
#include "FileNameTrns.h"
#include "NamingFixture.h"

using namespace Qt::StringLiterals;

namespace {

// Default header list. Its first item is the placeholder that a row selects with slot 0 to remove
// a header, and rows may replace the whole list through Row::headers.
const QStringList kHeaders{u"（なし）"_s, u"「秘」"_s, u"「社外秘」"_s};
// Indices into kHeaders.
constexpr int kNone = 0, kHi = 1, kShagaihi = 2;

// Shown when adding by copy fails. Rows with lang 1 expect "Could not add header[1]" instead.
const QString kAdd1Ja = u"ヘッダー付けができませんでした[1]"_s;
// Shown when adding by rename fails, including a header with a slash or a NUL and a dropped file
// that does not exist, even with over set.
const QString kAdd2Ja = u"ヘッダー付けができませんでした[2]"_s;
// Shown when a removal fails. English rows expect "Failed to delete header".
const QString kRemoveJa = u"ヘッダー削除ができませんでした"_s;
// Shown when an exchange fails. English rows expect "Could not change header".
const QString kExchangeJa = u"ヘッダー変更ができませんでした"_s;

struct Flags {
  // Separator between header and name: 0 is an underscore, 1 a hyphen, 2 a space and 3 none, as
  // the add and exchange rows show. Removal strips a header followed by an underscore, a hyphen or
  // nothing, whatever dlmt is.
  int dlmt = 0;
  // Copy_Flg makes the new name as a copy and keeps the original. Folders are still renamed, and a
  // folder removal then skips the property check.
  bool copy = false;
  // Over_Flg lets an existing file of the new name be replaced, and even without copy the replace
  // keeps the dropped file in place beside it. A folder renamed onto an existing name still fails,
  // with no message.
  bool over = false;
  bool report = false; // HPrpty_Flg
  // 1 switches the failure texts to English.
  int lang = 0;
};

struct Row {
  const char* name;
  // Files to create. A name ending in '/' is a folder, and content starting with -> makes a link
  // to the rest of the text.
  Files before;
  // Path relative to the test folder that gets dropped. It need not exist.
  QString dropped;
  // Index into headers. 7 and -1 lie past either end and leave the file untouched with no message,
  // as does choosing the header the name already carries.
  int slot;
  Flags flags;
  // Expected snapshot, in the same form as before.
  Files after;
  // Expected texts in order.
  QStringList messages = {};
  // With report set, the new name is checked after a file removal, whether by rename or by copy. A
  // failed removal, a folder removal and the exchange row record no check.
  QStringList reported = {}; // names the property check runs on
  // Used for both HdrList and SlotList. Items are compared with surrounding blanks trimmed, so "
  // 「秘」\t" adds as 「秘」. Removal takes the first item in list order that starts the name, which
  // leaves 社外_report.docx in that row. A name that starts with blanks is left alone. A header
  // holding a slash or a NUL, or a result that is empty or "..", is refused with the matching
  // message.
  QStringList headers = kHeaders;
};

// report.docx and friends carry their role as content, so a row shows which
// file ended up where.
const Row kRows[] = {
    // --- add --------------------------------------------------------------
    {.name = "AddWithUnderscore",
     .before = {{u"report.docx"_s, "src"}},
     .dropped = u"report.docx"_s,
     .slot = kHi,
     .flags = {},
     .after = {{u"「秘」_report.docx"_s, "src"}}},
    {.name = "AddWithHyphen",
     .before = {{u"report.docx"_s, "src"}},
     .dropped = u"report.docx"_s,
     .slot = kHi,
     .flags = {.dlmt = 1},
     .after = {{u"「秘」-report.docx"_s, "src"}}},
    {.name = "AddWithoutSeparator",
     .before = {{u"report.docx"_s, "src"}},
     .dropped = u"report.docx"_s,
     .slot = kHi,
     .flags = {.dlmt = 3},
     .after = {{u"「秘」report.docx"_s, "src"}}},
    {.name = "AddUsesTheTrimmedZoneItem",
     .before = {{u"report.docx"_s, "src"}},
     .dropped = u"report.docx"_s,
     .slot = kHi,
     .flags = {},
     .after = {{u"「秘」_report.docx"_s, "src"}},
     .headers = {u"（なし）"_s, u" 「秘」\t"_s}},
    {.name = "AddToAFolderRenamesItEvenWithCopy",
     .before = {{u"資料/"_s, {}}, {u"資料/a.txt"_s, "a"}},
     .dropped = u"資料"_s,
     .slot = kHi,
     .flags = {.copy = true},
     .after = {{u"「秘」_資料/"_s, {}}, {u"「秘」_資料/a.txt"_s, "a"}}},
    // --- nothing to do ------------------------------------------------------
    {.name = "ZoneHeaderAlreadyThere",
     .before = {{u"「秘」_report.docx"_s, "src"}},
     .dropped = u"「秘」_report.docx"_s,
     .slot = kHi,
     .flags = {},
     .after = {{u"「秘」_report.docx"_s, "src"}}},
    {.name = "PlaceholderOnANameWithoutHeader",
     .before = {{u"report.docx"_s, "src"}},
     .dropped = u"report.docx"_s,
     .slot = kNone,
     .flags = {.report = true},
     .after = {{u"report.docx"_s, "src"}}},
    {.name = "NamesBeginningWithBlanksStay",
     .before = {{u"  report.docx"_s, "a"}, {u"　report.docx"_s, "b"}},
     .dropped = u"  report.docx"_s,
     .slot = kNone,
     .flags = {},
     .after = {{u"  report.docx"_s, "a"}, {u"　report.docx"_s, "b"}}},
    {.name = "BlankPaddedTwinOfTheZoneHeaderIsNoChange",
     .before = {{u"「秘」_report.docx"_s, "src"}},
     .dropped = u"「秘」_report.docx"_s,
     .slot = 2,
     .flags = {},
     .after = {{u"「秘」_report.docx"_s, "src"}},
     .headers = {u"（なし）"_s, u" 「秘」"_s, u"「秘」"_s}},
    {.name = "SlotIndexWithoutEntry",
     .before = {{u"report.docx"_s, "src"}},
     .dropped = u"report.docx"_s,
     .slot = 7,
     .flags = {},
     .after = {{u"report.docx"_s, "src"}}},
    {.name = "SlotIndexMinusOne",
     .before = {{u"report.docx"_s, "src"}},
     .dropped = u"report.docx"_s,
     .slot = -1,
     .flags = {},
     .after = {{u"report.docx"_s, "src"}}},
    // --- remove -------------------------------------------------------------
    {.name = "RemoveUnderscoreHead",
     .before = {{u"「秘」_report.docx"_s, "src"}},
     .dropped = u"「秘」_report.docx"_s,
     .slot = kNone,
     .flags = {},
     .after = {{u"report.docx"_s, "src"}}},
    {.name = "RemoveRunsThePropertyCheckOnTheNewName",
     .before = {{u"「秘」_report.docx"_s, "src"}},
     .dropped = u"「秘」_report.docx"_s,
     .slot = kNone,
     .flags = {.report = true},
     .after = {{u"report.docx"_s, "src"}},
     .reported = {u"report.docx"_s}},
    {.name = "RemoveHyphenHeadWhileUnderscoreIsCurrent",
     .before = {{u"「秘」-report.docx"_s, "src"}},
     .dropped = u"「秘」-report.docx"_s,
     .slot = kNone,
     .flags = {.dlmt = 0},
     .after = {{u"report.docx"_s, "src"}}},
    {.name = "RemoveHeadWithoutSeparator",
     .before = {{u"「秘」report.docx"_s, "src"}},
     .dropped = u"「秘」report.docx"_s,
     .slot = kNone,
     .flags = {},
     .after = {{u"report.docx"_s, "src"}}},
    {.name = "RemoveTakesTheFirstMatchingHeaderInListOrder",
     .before = {{u"「秘」社外_report.docx"_s, "src"}},
     .dropped = u"「秘」社外_report.docx"_s,
     .slot = kNone,
     .flags = {},
     .after = {{u"社外_report.docx"_s, "src"}},
     .headers = {u"（なし）"_s, u"「秘」"_s, u"「秘」社外"_s}},
    {.name = "RemoveFindsTrimmedListItems",
     .before = {{u"「秘」_report.docx"_s, "src"}},
     .dropped = u"「秘」_report.docx"_s,
     .slot = kNone,
     .flags = {},
     .after = {{u"report.docx"_s, "src"}},
     .headers = {u"（なし）"_s, u"  「秘」 "_s, u"   "_s}},
    {.name = "RemoveFromAFolderRenamesWithoutCopyOrReport",
     .before = {{u"「秘」_資料/"_s, {}}, {u"「秘」_資料/a.txt"_s, "a"}},
     .dropped = u"「秘」_資料"_s,
     .slot = kNone,
     .flags = {.copy = true, .report = true},
     .after = {{u"資料/"_s, {}}, {u"資料/a.txt"_s, "a"}}},
    {.name = "RemoveByCopyKeepsTheOriginalAndReports",
     .before = {{u"「秘」_report.docx"_s, "src"}},
     .dropped = u"「秘」_report.docx"_s,
     .slot = kNone,
     .flags = {.copy = true, .report = true},
     .after = {{u"「秘」_report.docx"_s, "src"}, {u"report.docx"_s, "src"}},
     .reported = {u"report.docx"_s}},
    // --- exchange -----------------------------------------------------------
    {.name = "ExchangeWithSpace",
     .before = {{u"「秘」_report.docx"_s, "src"}},
     .dropped = u"「秘」_report.docx"_s,
     .slot = kShagaihi,
     .flags = {.dlmt = 2, .report = true},
     .after = {{u"「社外秘」 report.docx"_s, "src"}}},
    // --- copy and replace ---------------------------------------------------
    {.name = "AddByCopy",
     .before = {{u"report.docx"_s, "src"}},
     .dropped = u"report.docx"_s,
     .slot = kHi,
     .flags = {.copy = true},
     .after = {{u"report.docx"_s, "src"}, {u"「秘」_report.docx"_s, "src"}}},
    {.name = "AddByCopyOntoExistingFails",
     .before = {{u"report.docx"_s, "src"}, {u"「秘」_report.docx"_s, "old"}},
     .dropped = u"report.docx"_s,
     .slot = kHi,
     .flags = {.copy = true},
     .after = {{u"report.docx"_s, "src"}, {u"「秘」_report.docx"_s, "old"}},
     .messages = {kAdd1Ja}},
    {.name = "AddByCopyOntoExistingFailsInEnglish",
     .before = {{u"report.docx"_s, "src"}, {u"「秘」_report.docx"_s, "old"}},
     .dropped = u"report.docx"_s,
     .slot = kHi,
     .flags = {.copy = true, .lang = 1},
     .after = {{u"report.docx"_s, "src"}, {u"「秘」_report.docx"_s, "old"}},
     .messages = {u"Could not add header[1]"_s}},
    {.name = "AddByCopyReplacesExisting",
     .before = {{u"report.docx"_s, "src"}, {u"「秘」_report.docx"_s, "old"}},
     .dropped = u"report.docx"_s,
     .slot = kHi,
     .flags = {.copy = true, .over = true},
     .after = {{u"report.docx"_s, "src"}, {u"「秘」_report.docx"_s, "src"}}},
    {.name = "AddByRenameOntoExistingReplacesByCopy",
     .before = {{u"report.docx"_s, "src"}, {u"「秘」_report.docx"_s, "old"}},
     .dropped = u"report.docx"_s,
     .slot = kHi,
     .flags = {.over = true},
     .after = {{u"report.docx"_s, "src"}, {u"「秘」_report.docx"_s, "src"}}},
    {.name = "AddByRenameOntoExistingFails",
     .before = {{u"report.docx"_s, "src"}, {u"「秘」_report.docx"_s, "old"}},
     .dropped = u"report.docx"_s,
     .slot = kHi,
     .flags = {},
     .after = {{u"report.docx"_s, "src"}, {u"「秘」_report.docx"_s, "old"}},
     .messages = {kAdd2Ja}},
    {.name = "AddByRenameOfMissingFileFailsAlsoWithReplace",
     .before = {},
     .dropped = u"report.docx"_s,
     .slot = kHi,
     .flags = {.over = true, .lang = 1},
     .after = {},
     .messages = {u"Could not add header[2]"_s}},
    {.name = "RemoveOntoExistingFails",
     .before = {{u"「秘」_report.docx"_s, "src"}, {u"report.docx"_s, "old"}},
     .dropped = u"「秘」_report.docx"_s,
     .slot = kNone,
     .flags = {.report = true},
     .after = {{u"「秘」_report.docx"_s, "src"}, {u"report.docx"_s, "old"}},
     .messages = {kRemoveJa}},
    {.name = "RemoveOntoExistingFailsInEnglish",
     .before = {{u"「秘」_report.docx"_s, "src"}, {u"report.docx"_s, "old"}},
     .dropped = u"「秘」_report.docx"_s,
     .slot = kNone,
     .flags = {.copy = true, .lang = 1},
     .after = {{u"「秘」_report.docx"_s, "src"}, {u"report.docx"_s, "old"}},
     .messages = {u"Failed to delete header"_s}},
    {.name = "RemoveOntoExistingReplacesByCopyAndReports",
     .before = {{u"「秘」_report.docx"_s, "src"}, {u"report.docx"_s, "old"}},
     .dropped = u"「秘」_report.docx"_s,
     .slot = kNone,
     .flags = {.over = true, .report = true},
     .after = {{u"「秘」_report.docx"_s, "src"}, {u"report.docx"_s, "src"}},
     .reported = {u"report.docx"_s}},
    {.name = "ExchangeOntoExistingFails",
     .before = {{u"「秘」_report.docx"_s, "src"}, {u"「社外秘」_report.docx"_s, "old"}},
     .dropped = u"「秘」_report.docx"_s,
     .slot = kShagaihi,
     .flags = {},
     .after = {{u"「秘」_report.docx"_s, "src"}, {u"「社外秘」_report.docx"_s, "old"}},
     .messages = {kExchangeJa}},
    {.name = "ExchangeOntoExistingFailsInEnglish",
     .before = {{u"「秘」_report.docx"_s, "src"}, {u"「社外秘」_report.docx"_s, "old"}},
     .dropped = u"「秘」_report.docx"_s,
     .slot = kShagaihi,
     .flags = {.lang = 1},
     .after = {{u"「秘」_report.docx"_s, "src"}, {u"「社外秘」_report.docx"_s, "old"}},
     .messages = {u"Could not change header"_s}},
    {.name = "FolderRenameOntoExistingFailsSilently",
     .before = {{u"資料/"_s, {}}, {u"「秘」_資料"_s, "old"}},
     .dropped = u"資料"_s,
     .slot = kHi,
     .flags = {.copy = true, .over = true},
     .after = {{u"資料/"_s, {}}, {u"「秘」_資料"_s, "old"}}},
    // --- a replace never destroys the file a dropped link names --------------
    {.name = "RemoveOntoTheFileTheLinkNamesIsRefused",
     .before = {{u"「秘」_report.docx"_s, "->report.docx"}, {u"report.docx"_s, "src"}},
     .dropped = u"「秘」_report.docx"_s,
     .slot = kNone,
     .flags = {.over = true, .report = true},
     .after = {{u"「秘」_report.docx"_s, "->report.docx"}, {u"report.docx"_s, "src"}},
     .messages = {kRemoveJa}},
    {.name = "RemoveByCopyOntoTheFileTheLinkNamesIsRefused",
     .before = {{u"「秘」_report.docx"_s, "->report.docx"}, {u"report.docx"_s, "src"}},
     .dropped = u"「秘」_report.docx"_s,
     .slot = kNone,
     .flags = {.copy = true, .over = true, .lang = 1},
     .after = {{u"「秘」_report.docx"_s, "->report.docx"}, {u"report.docx"_s, "src"}},
     .messages = {u"Failed to delete header"_s}},
    {.name = "AddOntoTheFileTheLinkNamesIsRefused",
     .before = {{u"report.docx"_s, "->「秘」_report.docx"}, {u"「秘」_report.docx"_s, "src"}},
     .dropped = u"report.docx"_s,
     .slot = kHi,
     .flags = {.over = true},
     .after = {{u"report.docx"_s, "->「秘」_report.docx"}, {u"「秘」_report.docx"_s, "src"}},
     .messages = {kAdd2Ja}},
    {.name = "ExchangeOntoTheFileTheLinkNamesIsRefused",
     .before = {{u"「秘」_report.docx"_s, "->「社外秘」_report.docx"},
                {u"「社外秘」_report.docx"_s, "src"}},
     .dropped = u"「秘」_report.docx"_s,
     .slot = kShagaihi,
     .flags = {.copy = true, .over = true},
     .after = {{u"「秘」_report.docx"_s, "->「社外秘」_report.docx"},
               {u"「社外秘」_report.docx"_s, "src"}},
     .messages = {kExchangeJa}},
    {.name = "RemoveOfALinkOntoAnotherFileReplacesItWithTheLink",
     .before = {{u"「秘」_report.docx"_s, "->draft.docx"},
                {u"draft.docx"_s, "draft"},
                {u"report.docx"_s, "old"}},
     .dropped = u"「秘」_report.docx"_s,
     .slot = kNone,
     .flags = {.over = true},
     .after = {{u"「秘」_report.docx"_s, "->draft.docx"},
               {u"draft.docx"_s, "draft"},
               {u"report.docx"_s, "->draft.docx"}}},
    // --- names that would leave the folder or be no name --------------------
    {.name = "HeaderWithSlashNeverMovesTheFile",
     .before = {{u"report.docx"_s, "src"}},
     .dropped = u"report.docx"_s,
     .slot = 1,
     .flags = {.dlmt = 3, .over = true},
     .after = {{u"report.docx"_s, "src"}},
     .messages = {kAdd2Ja},
     .headers = {u"（なし）"_s, u"../"_s}},
    {.name = "HeaderWithSlashNeverCopiesTheFile",
     .before = {{u"report.docx"_s, "src"}},
     .dropped = u"report.docx"_s,
     .slot = 1,
     .flags = {.dlmt = 3, .copy = true, .over = true},
     .after = {{u"report.docx"_s, "src"}},
     .messages = {kAdd1Ja},
     .headers = {u"（なし）"_s, u"../"_s}},
    {.name = "HeaderWithNulIsRefused",
     .before = {{u"report.docx"_s, "src"}},
     .dropped = u"report.docx"_s,
     .slot = 1,
     .flags = {},
     .after = {{u"report.docx"_s, "src"}},
     .messages = {kAdd2Ja},
     .headers = {u"（なし）"_s, QStringLiteral("a") + QChar(u'\0') + u"b"_s}},
    {.name = "RemovalLeavingNoNameIsRefused",
     .before = {{u"「秘」_"_s, "src"}},
     .dropped = u"「秘」_"_s,
     .slot = kNone,
     .flags = {},
     .after = {{u"「秘」_"_s, "src"}},
     .messages = {kRemoveJa}},
    {.name = "ExchangeToDotDotIsRefused",
     .before = {{u"「秘」"_s, "src"}},
     .dropped = u"「秘」"_s,
     .slot = 2,
     .flags = {.dlmt = 3},
     .after = {{u"「秘」"_s, "src"}},
     .messages = {kExchangeJa},
     .headers = {u"（なし）"_s, u"「秘」"_s, u".."_s}},
};

// Printed by GoogleTest for a failing row.
void PrintTo(const Row& row, std::ostream* os) {
  *os << row.name;
}

// Combines the naming fixture with the Row parameter. PrintTo above prints the row's name for a
// failing row.
class FileNameTrnsTest : public NamingFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(FileNameTrnsTest, ChangesFilesAndReportsAsExpected) {
  const Row& row = GetParam();
  // Both lists get the row's headers, so the slot and the header list refer to the same items.
  settings.HdrList = row.headers;
  settings.SlotList = row.headers;
  settings.DlmtStrNum = row.flags.dlmt;
  settings.Copy_Flg = row.flags.copy;
  settings.Over_Flg = row.flags.over;
  settings.HPrpty_Flg = row.flags.report;
  settings.LangNum = row.flags.lang;
  create(row.before);

  // The 3 passed here comes back in every recorded property check, as expectedChecks shows.
  FileNameTrns(context, 3, row.slot, at(row.dropped));

  // A replace is refused with the usual failure text when its target is the file the dropped link
  // points to. A link whose target is another file replaces the existing name with a link to that
  // same target.
  EXPECT_EQ(snapshot(), row.after);
  EXPECT_EQ(user.messages, row.messages);
  // Failures in these rows go only to messages, never to errors.
  EXPECT_TRUE(user.errors.isEmpty());
  QList<RecordingPropertyCheckPort::Check> expectedChecks;
  for (const QString& name : row.reported)
    expectedChecks.append({3, at(name)});
  EXPECT_EQ(property.checks, expectedChecks);
}

// Each test is named by row.name, so names must stay unique and use only letters, digits and
// underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Cases, FileNameTrnsTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
