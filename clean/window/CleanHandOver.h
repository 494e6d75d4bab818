#pragma once

#include "CleanJob.h"

#include <QByteArrayList>

class UserPort;
struct TDropSettings;

// Clean copies asked for from the command line (a file manager's action):
// the clean-copy dialog opens for the paths, a window of its own that goes
// when closed. Names that are not UTF-8 are refused with a message, the
// others go on.
class CleanHandOver {
public:
  CleanHandOver(const TDropSettings& settings, UserPort& user, CleanMaker maker)
      : settings_(settings)
      , user_(user)
      , maker_(std::move(maker)) {}

  // paths: absolute, as the system's bytes.
  void run(const QByteArrayList& paths);

private:
  const TDropSettings& settings_;
  UserPort& user_;
  CleanMaker maker_;
};
