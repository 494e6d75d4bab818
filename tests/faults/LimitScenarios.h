#pragma once

#include "TreeSnapshot.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Operations of the renaming zones and the settings save, each on a folder
// of a user's files, for runs against the limits of a real file system.
struct LimitScenario {
  std::string name;
  std::function<void(const std::string& folder)> prepare;
  // Answers every message the user was shown.
  std::function<QStringList(const std::string& folder)> act;
  // The complete result; only for operations that write no data.
  std::function<TreeSnapshot(const TreeSnapshot& before)> intended;
  // The messages a failure may show, one for each step that can fail (their
  // beginnings, where they name a file).
  QStringList failures;
  // Files the operation may rewrite unchanged (settings files): compared
  // without their times.
  bool timesMayChange = false;
};

std::vector<LimitScenario> limitScenarios();

// The folder as before with one of the scenario's failure messages, or its
// intended result without a message.
::testing::AssertionResult leftWhole(const LimitScenario& scenario, const TreeSnapshot& before,
                                     const TreeSnapshot& after, const QStringList& told);
