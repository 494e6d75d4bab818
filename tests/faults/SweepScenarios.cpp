/*
 * Builds the scenarios and profiles of a fault sweep. Each scenario prepares a folder of user
 * files, runs one operation (a zone drop, a settings save, or the trash and clean scenarios
 * appended at the end), and from the snapshot taken before answers every outcome it accepts. An
 * outcome is either the intended result or a Kept state the operation may leave when the device
 * fails, together with its messages. The settings scenarios share the loaded, edited settings
 * between their prepare and act steps. The two profiles run each scenario with default platform
 * features and with four of them turned off.
 */
#include "SweepScenarios.h"

#include "CleanScenarios.h"
#include "IniStore.h"
#include "ListFiles.h"
#include "TrashScenarios.h"
#include "UserFiles.h"
#include "WorkFolder.h"
#include "ZoneDrop.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

namespace {

using Configure = std::function<void(TDropSettings&)>;

using ZoneDrop::kStamp;
// Another file of the user's in the same folder: no operation may touch it.
const std::string kNeighbour = "notes.txt";

// configure edits only this local copy of ZoneDrop's settings, so one scenario's flags never reach
// another.
QStringList drop(int zone, const Configure& configure, const std::string& path) {
  TDropSettings settings = ZoneDrop::settings();
  configure(settings);
  return ZoneDrop::run(zone, settings, path);
}

// Each seed gives its own content, a size of 3000 plus the seed (seed 2 gives 3002 bytes), and its
// own last argument, so a file copied or renamed onto another shows in the snapshot.
void writeUserFile(const std::string& folder, const std::string& name, int seed) {
  UserFiles::writeFile(folder + '/' + name, UserFiles::contentFor(seed, 3000 + size_t(seed)), 0640,
                       1600000000 + seed);
}

// A drop of one file; the files given exist before, with content of their own.
Scenario fileDrop(std::string name, int zone, Configure configure, std::string dropped,
                  std::vector<std::string> alsoThere,
                  std::function<std::vector<Outcome>(const TreeSnapshot&)> outcomes) {
  // The seeds tell the files apart: the neighbour gets 1, the dropped file 2, and files already
  // there 3 upward. A name already in use therefore holds content different from the dropped
  // file's.
  return {std::move(name),
          [dropped, alsoThere](const std::string& folder) {
            writeUserFile(folder, kNeighbour, 1);
            writeUserFile(folder, dropped, 2);
            for (size_t i = 0; i < alsoThere.size(); ++i)
              writeUserFile(folder, alsoThere[i], 3 + int(i));
          },
          [zone, configure, dropped](const std::string& folder) {
            return drop(zone, configure, folder + '/' + dropped);
          },
          std::move(outcomes)};
}

// Without the kernel's never-replacing flag a file is renamed by a link to
// the new name and the removal of the old one, a folder by claiming the new
// name with an empty folder. When the device fails in between, neither step
// can be taken back.
Outcome claimLeftBehind(const std::string& from, const std::string& to,
                        const TreeSnapshot& before) {
  // For a file, the stranded state looks like a copy, with the same content under both names. For
  // a folder, the new name must be a folder whose removal leaves exactly the state before.
  const bool folder = before.at(from).kind == TreeSnapshot::Kind::Folder;
  return {Outcome::Kind::Kept,
          folder ? "folder rename without the kernel's flag: the empty folder claiming the new "
                   "name stays"
                 : "file rename without the kernel's flag: the file stays linked under both names",
          [=](const TreeSnapshot& after) {
            if (!folder)
              return after == before.withFileCopy(from, to);
            return after.has(to) && after.at(to).kind == TreeSnapshot::Kind::Folder &&
                   after.without(to) == before;
          },
          {},
          true};
}

// A rename accepts the intended result or what the fallback rename can strand. copiedTo below
// accepts only the intended copy, with no Kept state.
std::function<std::vector<Outcome>(const TreeSnapshot&)> renamedTo(std::string from,
                                                                   std::string to) {
  return [from, to](const TreeSnapshot& before) {
    return std::vector<Outcome>{intended("renamed", before.renamed(from, to)),
                                claimLeftBehind(from, to, before)};
  };
}

std::function<std::vector<Outcome>(const TreeSnapshot&)> copiedTo(std::string from,
                                                                  std::string to) {
  return [from, to](const TreeSnapshot& before) {
    return std::vector<Outcome>{intended("copied", before.withFileCopy(from, to))};
  };
}

// Backup names: the name itself, then ~01 to ~98 before the extension.
std::string candidate(const std::string& base, const std::string& ext, int index) {
  // Index 0 is the plain name; index 5 with base report and ext .docx gives report~05.docx. The
  // buffer holds a tilde, a sign, ten digits and the terminator.
  if (index == 0)
    return base + ext;
  char counter[16]; // "~" and any int
  std::snprintf(counter, sizeof counter, "~%02d", index);
  return base + counter + ext;
}

// The backup folder a run made: a candidate that was not there before.
std::optional<std::string> newCandidate(const std::string& base, const std::string& ext,
                                        const TreeSnapshot& before, const TreeSnapshot& after) {
  // Scans upward from the plain name. If report.docx existed before and the run made
  // report~01.docx, index 0 is skipped as not new and index 1 is answered.
  for (int i = 0; i < 99; ++i) {
    const std::string name = candidate(base, ext, i);
    if (after.has(name) && !before.has(name))
      return name;
  }
  return std::nullopt;
}

Outcome backupAt(std::string from, std::string base, std::string ext, bool tree,
                 const TreeSnapshot& before) {
  // Intended only when the first new candidate holds a copy of the source (one file, or the whole
  // tree) and nothing else differs from the state before.
  return {Outcome::Kind::Intended,
          "backup",
          [=](const TreeSnapshot& after) {
            const auto made = newCandidate(base, ext, before, after);
            return made && after == (tree ? before.withTreeCopy(from, *made)
                                          : before.withFileCopy(from, *made));
          },
          {}};
}

// The hidden folder a folder backup copies into before the copy takes its
// name: new beside the source.
std::optional<std::string> unfinishedCopy(const TreeSnapshot& before, const TreeSnapshot& after) {
  // rfind with position 0 tests for the prefix. The path must also be at the top level, new, and a
  // folder.
  for (const auto& [path, entry] : after.entries()) {
    if (path.find('/') == std::string::npos && path.rfind(".unfinished-backup-", 0) == 0 &&
        !before.has(path) && entry.kind == TreeSnapshot::Kind::Folder)
      return path;
  }
  return std::nullopt;
}

// The state before plus a hidden unfinished copy holding whole copies of
// part of the tree.
bool unfinishedCopyBeside(const std::string& from, const TreeSnapshot& before,
                          const TreeSnapshot& after) {
  const auto made = unfinishedCopy(before, after);
  // Removing the hidden folder must give exactly the state before, so nothing outside it was
  // touched.
  if (!made || after.without(*made) != before)
    return false;
  // complete is the tree as a finished copy into the hidden name would leave it.
  const TreeSnapshot complete = before.withTreeCopy(from, *made);
  // Every new entry must equal the one complete has at that path. A truncated or altered file
  // fails the check, while a file not yet copied passes.
  for (const auto& [path, entry] : after.entries()) {
    if (!before.has(path) && (!complete.has(path) || !(complete.at(path) == entry)))
      return false;
  }
  return true;
}

// A stopped folder backup whose copy could not be removed: the copy stays
// under its hidden unfinished name and nothing carries a backup's name.
// Without the kernel's never-replacing flag a folder takes its name by
// claiming it with an empty folder first; when the device fails in between,
// that empty folder stays too.
std::vector<Outcome> partialBackupLeftBehind(std::string from, std::string base,
                                             const TreeSnapshot& before) {
  return {{Outcome::Kind::Kept,
           "unfinished folder backup left behind, hidden",
           [=](const TreeSnapshot& after) { return unfinishedCopyBeside(from, before, after); },
           {folderLeftBehind()}},
          {Outcome::Kind::Kept,
           "unfinished folder backup left behind, hidden, and the empty folder claiming the "
           "backup's name",
           [=](const TreeSnapshot& after) {
             // The claim is looked up with an empty extension, because a folder backup's name is
             // the base plus a counter only.
             const auto claim = newCandidate(base, std::string(), before, after);
             if (!claim || after.at(*claim).kind != TreeSnapshot::Kind::Folder)
               return false;
             const TreeSnapshot rest = after.without(*claim);
             // Removing the claim must take away exactly one entry, its own, before the rest is
             // checked as a hidden unfinished copy beside the state before.
             return rest.entries().size() + 1 == after.entries().size() &&
                    unfinishedCopyBeside(from, before, rest);
           },
           {folderLeftBehind()},
           true}};
}

std::vector<Scenario> namingScenarios() {
  const std::string report = "report.docx";
  const std::string secret = "「秘」_report.docx";
  const std::string external = "「社外秘」_report.docx";
  const std::string stamped = "report" + kStamp + ".docx";
  const auto none = [](TDropSettings&) {};
  const auto copyFlag = [](TDropSettings& s) { s.Copy_Flg = true; };
  const auto overFlag = [](TDropSettings& s) { s.Over_Flg = true; };
  const auto copyOver = [](TDropSettings& s) { s.Copy_Flg = s.Over_Flg = true; };
  const auto footerCopy = [](TDropSettings& s) { s.FCopy_Flg = true; };
  const auto footerOver = [](TDropSettings& s) { s.FOver_Flg = true; };

  // With overFlag and the header name already taken, the header add is expected to end like a copy
  // onto that name, not a rename, and it has no Kept state.
  std::vector<Scenario> scenarios{
      fileDrop("header add, rename", 1, none, report, {}, renamedTo(report, secret)),
      fileDrop("header add, rename onto a name in use", 1, overFlag, report, {secret},
               copiedTo(report, secret)),
      fileDrop("header add, copy", 1, copyFlag, report, {}, copiedTo(report, secret)),
      fileDrop("header add, copy replacing", 1, copyOver, report, {secret},
               copiedTo(report, secret)),
      fileDrop("header remove, rename", 2, none, secret, {}, renamedTo(secret, report)),
      fileDrop("header remove, copy", 2, copyFlag, secret, {}, copiedTo(secret, report)),
      fileDrop("header exchange, rename", 3, none, secret, {}, renamedTo(secret, external)),
      fileDrop("header exchange, copy", 3, copyFlag, secret, {}, copiedTo(secret, external)),
      fileDrop("footer deletion, rename", 7, none, stamped, {}, renamedTo(stamped, report)),
      fileDrop("footer deletion, rename onto a name in use", 7, footerOver, stamped, {report},
               [=](const TreeSnapshot& before) {
                 // With FOver_Flg set and report.docx already there, the intended result drops the
                 // old file and then renames. The Kept state has the old name holding the dropped
                 // file's content while the dropped file stays, shown with the deletion failure
                 // message.
                 const TreeSnapshot copied = before.withFileCopy(stamped, report);
                 return std::vector<Outcome>{
                     intended("renamed over", before.without(report).renamed(stamped, report)),
                     {Outcome::Kind::Kept,
                      "footer deletion onto a name in use: the dropped file stays beside its "
                      "content under the new name",
                      [copied](const TreeSnapshot& after) { return after == copied; },
                      {QStringLiteral("Failed to delete the footer.")}}};
               }),
      fileDrop("footer deletion, copy", 7, footerCopy, stamped, {}, copiedTo(stamped, report)),
      fileDrop("footer addition, rename", 9, none, report, {}, renamedTo(report, stamped)),
      fileDrop("footer addition, file backup", 9, footerCopy, report, {},
               [=](const TreeSnapshot& before) {
                 // A file backup accepts only a new candidate that holds a copy of report.docx
                 // under the stamped name; no partial state is allowed.
                 return std::vector<Outcome>{
                     backupAt(report, "report" + kStamp, ".docx", false, before)};
               }),
  };

  // A folder rename accepts the renamed tree or, through renamedTo, the empty folder left claiming
  // the new name.
  scenarios.push_back({"footer addition, folder rename",
                       [](const std::string& folder) {
                         writeUserFile(folder, kNeighbour, 1);
                         UserFiles::makeTree(folder + "/Data", 5);
                       },
                       [=](const std::string& folder) { return drop(9, none, folder + "/Data"); },
                       renamedTo("Data", "Data" + kStamp)});

  scenarios.push_back(
      {"footer addition, folder backup of 200 files",
       [](const std::string& folder) {
         writeUserFile(folder, kNeighbour, 1);
         UserFiles::makeTree(folder + "/Data", 200);
       },
       [=](const std::string& folder) { return drop(9, footerCopy, folder + "/Data"); },
       [=](const TreeSnapshot& before) {
         // The 200-file folder backup accepts a complete copy under a new candidate, or either
         // unfinished state from partialBackupLeftBehind.
         std::vector<Outcome> outcomes{backupAt("Data", "Data" + kStamp, "", true, before)};
         for (Outcome& kept : partialBackupLeftBehind("Data", "Data" + kStamp, before))
           outcomes.push_back(std::move(kept));
         return outcomes;
       }});
  return scenarios;
}

// --- settings ----------------------------------------------------------------

const char* const kIni = "[Window]\r\n"
                         "Left=150\r\n"
                         "Top=120\r\n"
                         "; kept by hand\r\n"
                         "Custom=yes\r\n"
                         "[Condition]\r\n"
                         "Lang=1\r\n"
                         "MAGNIFICATION=3\r\n"
                         "Copy_Flg=0\r\n"
                         "[WindowFD]\r\n"
                         "Left=50\r\n"
                         "Top=60\r\n"
                         "Width=150\r\n"
                         "Height=243\r\n"
                         "[WindowPC]\r\n"
                         "Left=70\r\n"
                         "[Extra]\r\n"
                         "Note=also kept\r\n";

// A list is written as UTF-8 with a byte order mark and CRLF after every entry, the last one
// included. An empty list gives the mark alone.
std::string listFile(const QStringList& entries) {
  std::string text = "\xEF\xBB\xBF";
  for (const QString& entry : entries)
    text += entry.toStdString() + "\r\n";
  return text;
}

// The settings as the program holds them after the user's edits: loaded
// from the folder before the operation, outside of the sweep's count.
struct SettingsState {
  // Filled by prepare and saved by act. Both steps hold the same object through a shared pointer.
  TDropSettings settings;
};

void prepareSettings(const std::string& folder, SettingsState& state) {
  UserFiles::writeFile(folder + "/tessaly.ini", kIni, 0600);
  UserFiles::writeFile(folder + "/$uHdr_Name_ENU.Txt",
                       listFile({QStringLiteral("（None）"), QStringLiteral("「秘」")}), 0644);
  UserFiles::writeFile(folder + "/$uFtr_Name_ENU.Txt",
                       listFile({QStringLiteral("_kelpa_Unprotected")}), 0644);
  UserFiles::writeFile(folder + "/$uFtrBk_Name_ENU.Txt",
                       listFile({QStringLiteral("_bak"), QStringLiteral("_yymmdd")}), 0644);
  // Reset to defaults before loading, so nothing from an earlier run of the same scenario carries
  // into this one.
  state.settings = TDropSettings();
  TDropSettings& s = state.settings;
  s.MyAppDataPath = QString::fromStdString(folder);
  s.IniFilePath = QString::fromStdString(folder + "/tessaly.ini");
  s.common_ConfigFlg = true;
  IniStore(s).load();
  // These edits show in kIniSaved as Left=333, Copy_Flg=1 and MAGNIFICATION=10, and in savedLists
  // as the last entry of each list.
  s.Left = 333;
  s.Copy_Flg = true;
  s.S_Mag = 10;
  s.HdrList << QStringLiteral("「社外秘」");
  s.FtrList << QStringLiteral("_draft");
  s.FtrBkList << QStringLiteral("(org)");
}

// The files a save writes when nothing fails, with their expected content.
using Written = std::vector<std::pair<std::string, std::string>>;

// The folder as it should be after a save without failure: the state before
// with the expected files written over it (each keeps its mode).
TreeSnapshot expectedState(const Written& files) {
  // Builds the expected state in a WorkFolder of its own, using the same prepare step, so the
  // folder under test is never touched.
  const WorkFolder folder;
  SettingsState ignored;
  prepareSettings(folder.path(), ignored);
  for (const auto& [name, content] : files) {
    // The mode is read before the file is removed and masked to its permission bits (0600 for the
    // ini, 0644 for the lists). The file written in its place gets that mode.
    struct stat st {};
    ::stat((folder / name).c_str(), &st);
    ::unlink((folder / name).c_str());
    UserFiles::writeFile(folder / name, content, st.st_mode & 07777);
  }
  // Times are dropped, because these rewritten files cannot match the times of the save under
  // test.
  return TreeSnapshot::of(folder.path()).withoutTimes();
}

// The settings as prepared, saved whole: edited values in place, the keys
// the file lacked appended to their section in the order of a full save,
// the sections and comments of the user's own kept.
const char* const kIniSaved = "[Window]\n"
                              "Left=333\n"
                              "Top=120\n"
                              "\n"
                              "; kept by hand\n"
                              "Custom=yes\n"
                              "Width=340\n"
                              "Height=500\n"
                              "ButtonSize=1\n"
                              "FormStyle=1\n"
                              "FormSizeable=0\n"
                              "FormTPMode=0\n"
                              "\n\n"
                              "[Condition]\n"
                              "Lang=1\n"
                              "MAGNIFICATION=10\n"
                              "Copy_Flg=1\n"
                              "Theme=0\n"
                              "CmdMode=1\n"
                              "DlmtStrNum=0\n"
                              "DataPath=\n"
                              "ICON_Flg=0\n"
                              "DBox_Flg=0\n"
                              "Over_Flg=0\n"
                              "FCopy_Flg=0\n"
                              "FOver_Flg=0\n"
                              "HPrpty_Flg=0\n"
                              "FPrpty_Flg=0\n"
                              "LeftF_Flg=0\n"
                              "FExchg_Flg=0\n"
                              "OpExcel_Flg=0\n"
                              "BoxPos_Flg=0\n"
                              "BoxSize_Flg=0\n"
                              "FldChkBx1=0\n"
                              "FldChkBx2=0\n"
                              "FldChkBx3=0\n"
                              "FldChkBx4=0\n"
                              "FldChkBx5=0\n"
                              "FldChkBx6=0\n"
                              "FldChkBx7=0\n"
                              "FldChkBx9=0\n"
                              "FldChkBx8=0\n"
                              "HDCmbBx1=-1\n"
                              "HDCmbBx2=-1\n"
                              "HDCmbBx3=-1\n"
                              "HDCmbBx4=-1\n"
                              "HDCmbBx5=-1\n"
                              "HDCmbBx6=-1\n"
                              "FTCmbBx1=-1\n"
                              "FTCmbBx2=\n"
                              "FStr_Num=1\n"
                              "Trns_Num=25\n"
                              "FTR_StrNum=0\n"
                              "FTRBk_StrNum=0\n"
                              "Font_Name=Meiryo UI\n"
                              "Font_Size=11\n"
                              "Font_Color=0\n"
                              "Font_Atribute=0\n"
                              "Inspect_Flg=1\n"
                              "Clean_Suffix=_clean\n"
                              "\n\n"
                              "[WindowFD]\n"
                              "Left=50\n"
                              "Top=60\n"
                              "Width=150\n"
                              "Height=243\n"
                              "\n\n"
                              "[WindowPC]\n"
                              "Left=70\n"
                              "\n\n"
                              "[Extra]\n"
                              "Note=also kept\n"
                              "\n\n"
                              "[FullColor]\n"
                              "Color1=80802018\n"
                              "Color2=82109654\n"
                              "Color3=81326276\n"
                              "Color4=83292410\n";

// Each list as saved: the prepared entries, with the one the edit appended at the end.
Written savedLists() {
  return {{"$uHdr_Name_ENU.Txt", listFile({QStringLiteral("（None）"), QStringLiteral("「秘」"),
                                           QStringLiteral("「社外秘」")})},
          {"$uFtr_Name_ENU.Txt",
           listFile({QStringLiteral("_kelpa_Unprotected"), QStringLiteral("_draft")})},
          {"$uFtrBk_Name_ENU.Txt",
           listFile({QStringLiteral("_bak"), QStringLiteral("_yymmdd"), QStringLiteral("(org)")})}};
}

// Every settings file whole: each one as before or as the save writes it,
// and nothing else beside them.
std::vector<Outcome> settingsOutcomes(const TreeSnapshot& before, const TreeSnapshot& written) {
  // Times are stripped from before once here; written already carries none, since expectedState
  // drops them.
  const TreeSnapshot was = before.withoutTimes();
  const auto eachWhole = [was, written](const TreeSnapshot& after) {
    const TreeSnapshot now = after.withoutTimes();
    // A missing or extra file changes the count. The loop then requires each file to equal either
    // its state before or its written state.
    if (now.entries().size() != was.entries().size())
      return false;
    for (const auto& [path, entry] : now.entries()) {
      const bool asBefore = was.has(path) && was.at(path) == entry;
      const bool asWritten = written.has(path) && written.at(path) == entry;
      if (!asBefore && !asWritten)
        return false;
    }
    return true;
  };
  return {{Outcome::Kind::Intended,
           "saved",
           [written](const TreeSnapshot& after) { return after.withoutTimes() == written; },
           {}},
          {Outcome::Kind::Kept,
           "settings files each whole, some saved and some as before",
           eachWhole,
           {}}};
}

Scenario settingsSave(std::string name, std::function<StoreResult(TDropSettings&)> save,
                      Written expected) {
  // The state and the written cache are shared pointers, so every copy of the scenario's functions
  // uses the same ones.
  auto state = std::make_shared<SettingsState>();
  Scenario scenario{std::move(name),
                    [state](const std::string& folder) { prepareSettings(folder, *state); },
                    [state, save](const std::string&) {
                      // The message is asked for in the language the loaded settings hold.
                      const StoreResult result = save(state->settings);
                      return result ? QStringList()
                                    : QStringList{result.message(state->settings.LangNum)};
                    },
                    {}};
  auto written = std::make_shared<std::optional<TreeSnapshot>>();
  // The expected state is built on the first call and reused afterwards, because building it
  // prepares a whole folder.
  scenario.outcomes = [written, expected](const TreeSnapshot& before) {
    if (!*written)
      *written = expectedState(expected);
    return settingsOutcomes(before, **written);
  };
  return scenario;
}

} // namespace

// The message given to both unfinished folder backup states.
QString folderLeftBehind() {
  return QStringLiteral("Folder left behind");
}

std::vector<Scenario> sweepScenarios() {
  std::vector<Scenario> scenarios = namingScenarios();
  Written atClose = savedLists();
  // The close save writes the three lists and the ini. The list save writes the header list alone,
  // so its Intended outcome requires the other files to stay as prepared.
  atClose.emplace_back("tessaly.ini", kIniSaved);
  scenarios.push_back(settingsSave(
      "ini save", [](TDropSettings& s) { return IniStore(s).saveAtClose(); }, atClose));
  scenarios.push_back(settingsSave(
      "list save",
      [](TDropSettings& s) { return ListFiles::write(s, ListFiles::List::Header, s.LangNum); },
      {savedLists().front()}));
  for (Scenario& trashing : trashScenarios())
    scenarios.push_back(std::move(trashing));
  for (Scenario& cleaning : cleanScenarios())
    scenarios.push_back(std::move(cleaning));
  return scenarios;
}

std::vector<Profile> sweepProfiles() {
  // The fallbacks profile turns off the no-replace rename, unnamed files, range copy and clone, so
  // the code without them runs. The native profile keeps a default Features.
  platform::faults::Features without;
  without.noReplaceRename = false;
  without.unnamedFiles = false;
  without.rangeCopy = false;
  without.clone = false;
  return {{"native", {}}, {"fallbacks", without}};
}
