#pragma once

#include <QByteArrayList>

class DispatcherDropPort;
class UserPort;
struct TDropSettings;

// A zone run handed to the program from its command line: the zone runs on
// the paths as if they had been dropped on it, with the panel's messages,
// property window and progress. A zone the panel does not show is refused.
class ZoneHandOver {
public:
  ZoneHandOver(const TDropSettings& settings, UserPort& user, DispatcherDropPort& drops)
      : settings_(settings)
      , user_(user)
      , drops_(drops) {}

  // paths: absolute, as the system's bytes.
  void run(int zone, const QByteArrayList& paths);

private:
  const TDropSettings& settings_;
  UserPort& user_;
  DispatcherDropPort& drops_;
};
