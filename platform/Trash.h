#pragma once

// The user's trash, as the freedesktop Trash specification lays it out. No
// Qt here.

#include "FileOps.h"

namespace platform {

// Where an item went, or why it could not go.
struct TrashResult {
  // Where it failed: looking at the item, finding or making the trash,
  // moving the item there.
  enum class Stage { Item, Trash, Move };

  std::error_code error;
  Stage stage = Stage::Item;
  fs::path trash;     // the trash folder used or tried; empty when none could be named
  fs::path trashedAs; // the item's path below the trash's files/ folder
  fs::path info;      // its .trashinfo file

  bool ok() const { return !error; }
  explicit operator bool() const { return ok(); }
};

// Moves a file, a folder with its tree, or a link (never followed) into the
// trash of the user, by rename only: nothing is ever copied or deleted.
//
// An item on the file system of the home trash ($XDG_DATA_HOME/Trash, else
// ~/.local/share/Trash; missing folders are made 0700) goes there; an item
// on another mount goes to $topdir/.Trash/$uid when .Trash is a real folder
// with the sticky bit, else to $topdir/.Trash-$uid. The .trashinfo file is
// created first and never replaces one; a name is shortened to fit the file
// system's name limit, and a taken name gets a number. Fails at the Trash
// stage, leaving the item where it is, when no trash can be made: ENOENT
// with an empty trash when neither XDG_DATA_HOME nor HOME names a folder,
// the system's error otherwise (EXDEV when the item's mount has no usable
// trash).
TrashResult moveToTrash(const fs::path& item);

// As moveToTrash, only while the item is still the one described
// (sameItem): ESTALE at the Item stage when it is not. What moved is
// checked again on its name in the trash; should it be another item, it is
// moved back, and the answer is ESTALE at the Move stage.
TrashResult moveToTrashIfSame(const fs::path& item, const Identity& expected);

} // namespace platform
