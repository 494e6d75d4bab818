#pragma once

#include "FileOps.h"
#include "NamingContext.h"

#include <QString>

// The copy of a folder backup: the content of a folder tree, counted file by
// file against the limit 10 x S_Mag (read afresh at every test). Symbolic
// links are copied as links and never followed; files are never replaced.
// A copy stops at the first file or folder that cannot be read or copied
// (the user is told), when the count goes
// over the limit (the file that did so is already copied), or when the user
// asks through the progress report; the partial tree is left to the caller.
class FolderCopy {
public:
  enum class Outcome { Complete, Stopped };

  explicit FolderCopy(const NamingContext& ctx)
      : ctx_(ctx) {}

  // The target folder is normally made by the caller; it is made again when
  // missing.
  Outcome run(const QString& source, const QString& target);

private:
  void copyFolder(const QString& source, const QString& target);
  void copySubfolder(const QString& source, const QString& target);
  void copyFile(platform::EntryKind kind, const QString& source, const QString& target);
  bool overLimit() const;
  void stopAtLimit();
  void stopOnCopyFailure();

  const NamingContext& ctx_;
  int cpyNum_ = 0;
  bool stopped_ = false;
};
