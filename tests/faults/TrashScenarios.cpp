/*
 * Builds the fault-sweep scenarios that move a file or a folder tree to a trash made under the
 * work folder's data/ folder, together with the outcomes each may leave. trashing() assembles a
 * Scenario from three parts. The setup writes notes.txt plus the item. The action points
 * XDG_DATA_HOME at data/ for the single moveToTrash call. trashOutcomes judges the tree afterwards
 * against the snapshot taken before. Each outcome first drops data/ from the later tree and
 * compares the rest with the earlier snapshot, then inspects what lies in data/ through inTrash,
 * infoFiles and trashedName, all keyed by paths relative to the work folder.
 */
#include "TrashScenarios.h"

#include "Trash.h"
#include "UserFiles.h"

#include <cstdlib>
#include <optional>

namespace {

// There is no leading slash because snapshot paths are relative, and kInfo ends in a slash so that
// infoFile matches only entries inside info/.
const std::string kData = "data"; // XDG_DATA_HOME, made by the trashing
const std::string kTrash = kData + "/Trash";
const std::string kInfo = kTrash + "/info/";

// Sets XDG_DATA_HOME for one run and puts the old value back.
class DataHome {
public:
  // Remembers the previous value, if there was one, so the destructor can either restore it or
  // unset the variable; copying is deleted so that restore happens exactly once.
  explicit DataHome(const std::string& folder) {
    if (const char* old = std::getenv("XDG_DATA_HOME"))
      old_ = old;
    ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
  }
  ~DataHome() {
    if (old_)
      ::setenv("XDG_DATA_HOME", old_->c_str(), 1);
    else
      ::unsetenv("XDG_DATA_HOME");
  }
  DataHome(const DataHome&) = delete;
  DataHome& operator=(const DataHome&) = delete;

private:
  std::optional<std::string> old_;
};

// The folder must match whole or be followed by a slash, so "data2/x" is not below "data".
bool below(const std::string& path, const std::string& folder) {
  return path == folder || path.rfind(folder + '/', 0) == 0;
}

bool trashFolder(const std::string& path) {
  return path == kData || path == kTrash || path == kTrash + "/files" || path == kTrash + "/info";
}

bool infoFile(const std::string& path) {
  return path.rfind(kInfo, 0) == 0 && path.size() > kInfo.size();
}

// What the run left below data/, besides the trash's own folders.
TreeSnapshot::Entries inTrash(const TreeSnapshot& after, bool withInfo) {
  TreeSnapshot::Entries found;
  for (const auto& [path, entry] : after.entries()) {
    // With withInfo false the info files drop out, leaving the content of files/ and any stray
    // entry.
    if (below(path, kData) && !trashFolder(path) && (withInfo || !infoFile(path)))
      found.emplace(path, entry);
  }
  return found;
}

// Counts only regular files inside info/; a folder there does not count.
int infoFiles(const TreeSnapshot& after) {
  int count = 0;
  for (const auto& [path, entry] : after.entries())
    count += infoFile(path) && entry.kind == TreeSnapshot::Kind::File ? 1 : 0;
  return count;
}

// The one name in the trash's files/ folder; empty when there is not one.
std::string trashedName(const TreeSnapshot& after) {
  const std::string files = kTrash + "/files/";
  std::string found;
  for (const auto& [path, entry] : after.entries()) {
    if (path.rfind(files, 0) != 0)
      continue;
    // Keeps the first component after files/: "data/Trash/files/Data/sub/y.bin" gives
    // "data/Trash/files/Data". A second, different component empties the answer.
    const std::string top = path.substr(0, path.find('/', files.size()));
    if (!found.empty() && top != found)
      return {};
    found = top;
  }
  return found;
}

std::vector<Outcome> trashOutcomes(const TreeSnapshot& before, const std::string& item) {
  const std::string trashed = kTrash + "/files/" + item;
  return {
      // Under its own name, or the next free one where a name was taken.
      {Outcome::Kind::Intended,
       "in the trash",
       [=](const TreeSnapshot& after) {
         // Renaming the trashed entry back to the item and dropping data/ must give the earlier
         // tree exactly, so content, modes and times moved unchanged, whatever free name was
         // chosen.
         const std::string name = trashedName(after);
         return !name.empty() && after.renamed(name, item).without(kData) == before &&
                infoFiles(after) == 1;
       },
       {}},
      {Outcome::Kind::Kept,
       "the trash's empty folders stay",
       [=](const TreeSnapshot& after) {
         // Only data, Trash, files and info may exist, since inTrash drops exactly those folders
         // and anything else fails.
         return after.without(kData) == before && inTrash(after, true).empty();
       },
       {}},
      // The device gone between the info file and the move, or in the middle
      // of a move without the kernel's never-replacing flag.
      {Outcome::Kind::Kept,
       "an info file, or the item's claim, stays in the trash",
       [=](const TreeSnapshot& after) {
         if (!(after.without(kData) == before))
           return false;
         for (const auto& [path, entry] : inTrash(after, false)) {
           // Accepts only a folder claimed at the item's trashed name or an entry identical to the
           // original item there; info files were already left out, so any number of them passes.
           const bool claim = path == trashed && entry.kind == TreeSnapshot::Kind::Folder;
           const bool secondName = path == trashed && entry == before.at(item);
           if (!claim && !secondName)
             return false;
         }
         return true;
       },
       {},
       true},
  };
}

Scenario trashing(std::string name, std::string item,
                  std::function<void(const std::string&)> make) {
  return {std::move(name),
          [make](const std::string& folder) {
            UserFiles::writeFile(folder + "/notes.txt", UserFiles::contentFor(1, 2000));
            make(folder);
          },
          [item](const std::string& folder) {
            // The variable is set only while moveToTrash runs and is put back when this scope
            // ends.
            const DataHome home(folder + '/' + kData);
            const platform::TrashResult r = platform::moveToTrash(folder + '/' + item);
            // An empty list means success; otherwise the error's text is the only message.
            return r ? QStringList() : QStringList{QString::fromStdString(r.error.message())};
          },
          [item](const TreeSnapshot& before) { return trashOutcomes(before, item); }};
}

} // namespace

std::vector<Scenario> trashScenarios() {
  return {trashing("file to the trash", "report.txt",
                   [](const std::string& folder) {
                     UserFiles::writeFile(folder + "/report.txt", UserFiles::contentFor(2, 3000));
                   }),
          trashing("folder tree to the trash", "Data", [](const std::string& folder) {
            // Every entry of the tree sits below the single top "Data", so trashedName still finds
            // one name.
            UserFiles::makeFolder(folder + "/Data");
            UserFiles::writeFile(folder + "/Data/x.bin", UserFiles::contentFor(3, 5000));
            UserFiles::makeFolder(folder + "/Data/sub");
            UserFiles::writeFile(folder + "/Data/sub/y.bin", UserFiles::contentFor(4, 100));
          })};
}
