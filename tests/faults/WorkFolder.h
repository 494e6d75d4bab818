#pragma once

#include "UserFiles.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

// A fresh folder below the system's temporary folder, or below a given one;
// removed with everything in it at any depth.
class WorkFolder {
public:
  explicit WorkFolder(const std::string& below = std::filesystem::temp_directory_path()) {
    path_ = below + "/tessaly-limits-XXXXXX";
    if (!::mkdtemp(path_.data()))
      throw std::runtime_error("cannot make a folder below " + below);
  }
  ~WorkFolder() { UserFiles::removeTree(path_); }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + '/' + name; }

private:
  std::string path_;
};
