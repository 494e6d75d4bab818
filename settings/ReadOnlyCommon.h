#pragma once

#include "DataFolders.h"

class UserPort;
struct TDropSettings;

// Common settings an administrator set up, which the user may read but not
// change: the user's changes become that user's individual settings, after
// one question, instead of an error at every save.
class ReadOnlyCommon {
public:
  ReadOnlyCommon(DataFolders::Environment environment, UserPort* user)
      : env_(std::move(environment))
      , user_(user) {}

  // Before a save: true when it may go ahead, into the data folder in use or
  // into the per-user folder just made from the common one; false when the
  // user chose to keep the common settings as they are, and nothing is saved.
  bool allowSave(TDropSettings& settings);

private:
  DataFolders::Environment env_;
  UserPort* user_;
  bool declined_ = false;
};
