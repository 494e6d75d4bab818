/*
 * Builds the scenarios run against a file system with size limits: two header drops, a file
 * backup, a folder backup and a settings save. Each has a prepare step that lays out a folder and
 * an act step that runs the operation and answers the messages shown. leftWhole then judges a run.
 * It passes either the intended result with no message, or exactly one known failure message with
 * the folder unchanged.
 */
#include "LimitScenarios.h"

#include "IniStore.h"
#include "UserFiles.h"
#include "ZoneDrop.h"

namespace {

using ZoneDrop::kStamp;

// Larger than every size limit the tests set.
constexpr size_t kLarge = 64 * 1024;

void prepareFiles(const std::string& folder) {
  UserFiles::writeFile(folder + "/notes.txt", UserFiles::contentFor(1, 500));
  UserFiles::writeFile(folder + "/report.docx", UserFiles::contentFor(2, kLarge), 0640);
}

// writesData decides whether success can pass. A rename writes no file content, so its full result
// is known and set as intended. A copy gets no intended result, so leftWhole accepts it only as a
// failure showing one of the given messages.
LimitScenario fileDrop(std::string name, int zone, bool copy, std::string to, QStringList failures,
                       bool writesData) {
  LimitScenario scenario{std::move(name),
                         prepareFiles,
                         [zone, copy](const std::string& folder) {
                           return ZoneDrop::run(zone, copy, folder + "/report.docx");
                         },
                         {},
                         std::move(failures)};
  if (!writesData) {
    scenario.intended = [to](const TreeSnapshot& before) {
      return before.renamed("report.docx", to);
    };
  }
  return scenario;
}

// A settings folder whose ini file and header list are larger than the
// limits, and a save that changes both.
void prepareSettings(const std::string& folder) {
  // The sections the load reads come first. Filler keys are then appended until the text reaches
  // kLarge bytes, so the file ends at least kLarge bytes long and less than one line over.
  std::string ini = "[Window]\r\nLeft=150\r\n[Condition]\r\nLang=1\r\n[Extra]\r\n";
  for (int i = 0; ini.size() < kLarge; ++i)
    ini += "Key" + std::to_string(i) + "=kept by hand\r\n";
  UserFiles::writeFile(folder + "/tessaly.ini", ini, 0600);
  std::string headers = "\xEF\xBB\xBF（None）\r\n";
  for (int i = 0; headers.size() < kLarge; ++i)
    headers += "「header " + std::to_string(i) + "」\r\n";
  UserFiles::writeFile(folder + "/$uHdr_Name_ENU.Txt", headers);
  UserFiles::writeFile(folder + "/$uFtr_Name_ENU.Txt", "\xEF\xBB\xBF_draft\r\n");
  UserFiles::writeFile(folder + "/$uFtrBk_Name_ENU.Txt", "\xEF\xBB\xBF_bak\r\n");
}

// Loads the oversized files and changes one ini value and one header entry, so both files must be
// rewritten, then saves as at close. Success answers no message; failure answers the result's
// message, asked for with 1 as the language argument.
QStringList saveSettings(const std::string& folder) {
  TDropSettings s;
  s.MyAppDataPath = QString::fromStdString(folder);
  s.IniFilePath = QString::fromStdString(folder + "/tessaly.ini");
  s.common_ConfigFlg = true;
  IniStore(s).load();
  s.Left = 333;
  s.HdrList << QStringLiteral("「新」");
  const StoreResult saved = IniStore(s).saveAtClose();
  return saved ? QStringList() : QStringList{saved.message(1)};
}

} // namespace

std::vector<LimitScenario> limitScenarios() {
  std::vector<LimitScenario> scenarios{
      fileDrop("header add by rename", 1, false, "「秘」_report.docx",
               {QStringLiteral("Could not add header[2]")}, false),
      fileDrop("header add by copy", 1, true, "「秘」_report.docx",
               {QStringLiteral("Could not add header[1]")}, true),
      fileDrop("file backup", 9, true, "report" + kStamp + ".docx",
               {QStringLiteral("Could not process footer[1]")}, true),
  };
  scenarios.push_back({"folder backup",
                       [](const std::string& folder) {
                         prepareFiles(folder);
                         UserFiles::makeTree(folder + "/Data", 20);
                         UserFiles::writeFile(folder + "/Data/large.bin",
                                              UserFiles::contentFor(3, kLarge));
                       },
                       [](const std::string& folder) {
                         TDropSettings s = ZoneDrop::settings();
                         s.FCopy_Flg = true;
                         return ZoneDrop::run(9, s, folder + "/Data");
                       },
                       {},
                       {QStringLiteral("Could not process footer[2]"),
                        QStringLiteral("【Note】Some files cannot be copied.\r\nplease confirm")}});
  // Its intended is empty, so a save that succeeds without a message fails leftWhole. Only a
  // refused save that leaves the folder as before passes.
  scenarios.push_back({"settings save",
                       prepareSettings,
                       saveSettings,
                       {},
                       {QStringLiteral("Could not save the settings file: ")},
                       true});
  return scenarios;
}

::testing::AssertionResult leftWhole(const LimitScenario& scenario, const TreeSnapshot& before,
                                     const TreeSnapshot& after, const QStringList& told) {
  const TreeSnapshot was = scenario.timesMayChange ? before.withoutTimes() : before;
  const TreeSnapshot now = scenario.timesMayChange ? after.withoutTimes() : after;
  // A success is compared with the untouched snapshots, times included, even when timesMayChange
  // is set. An intended scenario that did report a message falls through and must then have left
  // the folder as before.
  if (scenario.intended && told.isEmpty())
    return sameTree(scenario.intended(before), after);
  const auto known = [&](const QString& text) {
    for (const QString& failure : scenario.failures) {
      if (text.startsWith(failure))
        return true;
    }
    return false;
  };
  // No message, two messages, or one that begins with none of the failures all fail here. For
  // example, a copy scenario that succeeds without a message reaches this line with told empty.
  if (told.size() != 1 || !known(told.front()))
    return ::testing::AssertionFailure()
           << "told: [" << told.join(QStringLiteral(" | ")).toStdString()
           << "], expected one of: " << scenario.failures.join(QStringLiteral(" | ")).toStdString();
  return sameTree(was, now);
}
