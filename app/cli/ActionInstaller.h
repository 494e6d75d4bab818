#pragma once

#include "FileManagerActions.h"

#include <QStringList>

#include <utility>

// Puts the file-manager actions into the user's folders and takes them out
// again. A file of the same name that is not ours is never replaced or
// removed: it is reported and left alone.
class ActionInstaller {
public:
  struct Report {
    QStringList written;
    QStringList removed;
    QStringList problems; // one line each: the path and what stood in the way
    bool ok() const { return problems.isEmpty(); }
  };

  explicit ActionInstaller(FileManagerActions::Folders folders)
      : folders_(std::move(folders)) {}

  // Our earlier files go first, so that zones no longer enabled lose theirs.
  Report install(const QList<FileManagerActions::File>& files) const;
  Report remove() const;

private:
  void removeOurs(const QString& path, Report& report) const;
  void write(const FileManagerActions::File& file, Report& report) const;

  FileManagerActions::Folders folders_;
};
