#include "FolderCheck.h"

#include "FileActions.h"

bool FolderCheck::operator()() const {
  if (!folder_)
    folder_ = FileActions::isFolder(path_);
  return *folder_;
}
