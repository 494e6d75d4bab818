#pragma once

#include "FaultInjection.h"
#include "TreeSnapshot.h"

#include <QStringList>

#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

// A state an operation may leave behind, besides the state before it.
struct Outcome {
  enum class Kind {
    Intended, // what the operation is for, complete
    Kept,     // the state before plus partial output the program keeps on purpose
  };
  Kind kind;
  std::string label;
  std::function<bool(const TreeSnapshot& after)> matches;
  // The messages of which at least one must have been shown; empty: any message.
  QStringList messages;
  // Reached only where every call fails from some point on, the clean-up too.
  bool deviceGoneOnly = false;
};

Outcome intended(const std::string& label, const TreeSnapshot& state);

// One operation on a folder of the user's files or settings files.
struct Scenario {
  std::string name;
  // Makes the state before under the folder.
  std::function<void(const std::string& folder)> prepare;
  // Runs the operation; answers what the user was told.
  std::function<QStringList(const std::string& folder)> act;
  // The states besides the one before that the operation may leave.
  std::function<std::vector<Outcome>(const TreeSnapshot& before)> outcomes;

  friend void PrintTo(const Scenario& scenario, std::ostream* os) { *os << scenario.name; }
};

// What the file system offers during a sweep.
struct Profile {
  std::string name;
  platform::faults::Features features;
};

// How the runs of a sweep ended.
struct Counts {
  long runs = 0;
  long before = 0;
  long intended = 0;
  long kept = 0;
  long lost = 0; // a state that is none of the above: lost or damaged files

  Counts& operator+=(const Counts& other);
};

// The figures of one scenario under one profile.
struct Tally {
  std::string scenario;
  std::string profile;
  long operations = 0; // counted in a run without failure
  Counts counts;
  std::map<std::string, Counts> byInjection; // by the name of the injected failure
  long unreported = 0;                       // a failure that left no message
  long falseAlarms = 0;                      // a message although the operation was complete
  long unreached = 0;                        // a run that ended before the call planned to fail
  std::map<std::string, long> keptBy;
  std::set<QString> messages;
  std::vector<std::string> problems; // the first few, in detail
};

// Runs the scenario once to count its file operations N, then again for each
// chosen k in 1..N and each injection (every error; a short copy where call
// k moves data), each time in a fresh folder below base, and classifies what
// each run left. Without full, k takes at most boundedRuns values spread
// evenly over 1..N.
Tally sweep(const Scenario& scenario, const Profile& profile, const std::string& base, bool full,
            int boundedRuns);

// The errors every chosen call is made to fail with.
const std::vector<int>& injectedErrors();

// The injected failures by name, in the order of the summary.
std::vector<std::string> injectionNames();
