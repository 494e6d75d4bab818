#pragma once

#include "ImmutableFlag.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QString>

#include <string>

// Makes a folder one may not change while it lives: by its mode, or, for
// root, whom modes do not stop, by the immutable flag.
class ReadOnlyFolder {
public:
  explicit ReadOnlyFolder(const std::string& folder)
      : folder_(folder)
      , byFlag_(::geteuid() == 0) {
    made_ = byFlag_ ? setImmutable(QString::fromStdString(folder), true)
                    : ::chmod(folder.c_str(), 0555) == 0;
  }
  ~ReadOnlyFolder() {
    if (byFlag_)
      setImmutable(QString::fromStdString(folder_), false);
    else
      ::chmod(folder_.c_str(), 0755);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  bool made() const { return made_; }

private:
  std::string folder_;
  bool byFlag_;
  bool made_ = false;
};
