#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The files of one configuration (the ini file and the six list files, both
// languages) and how a folder of them is made or replaced as a whole.
namespace SettingsFolder {

QStringList fileNames();
// Every one of the files is there as a regular file.
bool isComplete(const QString& folder);
// The user may change what the folder holds, or make it where it is missing.
bool canWrite(const QString& folder);

struct CopyOutcome {
  int found = 0;  // entries the folder offered, subfolders not counted
  int failed = 0; // copies that did not succeed (an existing target kept is no failure)
};
// Every entry directly in the source folder, under the same name; folders are
// neither copied nor descended into.
CopyOutcome copyFiles(const QString& source, const QString& target, bool overwrite);

// The new content is built in a folder beside the target, which starts as a
// copy of what the target holds; once fill has succeeded and the result is
// complete it takes the target's place in one step. Otherwise the target is
// left as it was. False on any failure.
using Fill = std::function<bool(const QString& staging)>;
bool replace(const QString& folder, const Fill& fill);

// A new folder from the sources (an earlier source wins), whole where they
// give every file; else as much as they give, rather than no folder. False
// when there is no folder at the end.
bool makeFrom(const QString& folder, const QStringList& sources);

} // namespace SettingsFolder
