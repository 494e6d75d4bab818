// Every file operation of the renaming zones and the settings saves, made to
// fail one at a time: the user's files must stay whole. With
// TESSALY_FAULT_SWEEP=full every call of every scenario fails once with
// every error (scripts/fault-sweep); otherwise a spread of the calls does.
#include "FaultSweep.h"
#include "SweepScenarios.h"
#include "TestMimeTypes.h"

#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace {

// Calls per scenario and file system when the sweep is bounded.
constexpr int kBoundedCalls = 24;

// The full sweep runs only when the variable holds exactly "full"; any other value, or none, gives
// the bounded sweep.
bool fullSweep() {
  const char* mode = std::getenv("TESSALY_FAULT_SWEEP");
  return mode && std::strcmp(mode, "full") == 0;
}

// The tallies of all parameterised tests gather here, a function-local static, so the summary
// printed at tear-down can see all of them.
std::vector<Tally>& tallies() {
  static std::vector<Tally> all;
  return all;
}

// A negative call count or unreported count prints as a blank column; the per-injection rows pass
// -1 for both.
void printCounts(const char* name, const char* fs, long calls, const Counts& c, long unreported) {
  std::printf("%-46s %-10s %6s %7ld %7ld %8ld %6ld %5ld %10s\n", name, fs,
              calls < 0 ? "" : std::to_string(calls).c_str(), c.runs, c.before, c.intended, c.kept,
              c.lost, unreported < 0 ? "" : std::to_string(unreported).c_str());
}

void printHeader(const char* first, const char* second, bool perScenario) {
  std::printf("%-46s %-10s %6s %7s %7s %8s %6s %5s %10s\n", first, second,
              perScenario ? "calls" : "", "runs", "before", "complete", "kept", "lost",
              perScenario ? "unreported" : "");
}

// Prints one row per scenario and file system, then a total, then a row per injected failure, the
// kept labels and every distinct message. The "unreported" column adds up unreported runs, false
// alarms and unreached runs.
void printSummary() {
  const std::vector<Tally>& all = tallies();
  if (all.empty())
    return;
  std::printf("\nFault sweep (%s): every run checksums the tree before and after\n",
              fullSweep() ? "every call" : "a spread of the calls");
  printHeader("scenario", "fs", true);
  Counts total;
  long operations = 0;
  long unreported = 0;
  std::map<std::string, Counts> byInjection;
  std::map<std::string, long> keptBy;
  std::set<QString> messages;
  for (const Tally& t : all) {
    const long problems = t.unreported + t.falseAlarms + t.unreached;
    printCounts(t.scenario.c_str(), t.profile.c_str(), t.operations, t.counts, problems);
    total += t.counts;
    operations += t.operations;
    unreported += problems;
    for (const auto& [name, counts] : t.byInjection)
      byInjection[name] += counts;
    for (const auto& [label, count] : t.keptBy)
      keptBy[label] += count;
    messages.insert(t.messages.begin(), t.messages.end());
  }
  printCounts("all", "", operations, total, unreported);
  std::printf("\n");
  printHeader("injected failure", "", false);
  // Indexing byInjection with each name gives a row of zeros for any injection that never ran.
  for (const std::string& name : injectionNames())
    printCounts(name.c_str(), "", -1, byInjection[name], -1);
  std::printf("(a short copy moves 1 byte, then every transfer finds the disk full;\n"
              " \"from here on\": the call and every one after it fail, as when a device goes)\n");
  for (const auto& [label, count] : keptBy)
    std::printf("kept on purpose: %s (%ld runs)\n", label.c_str(), count);
  std::printf("messages the user got:\n");
  for (const QString& text : messages)
    std::printf("  %s\n",
                qPrintable(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" / "))));
  std::fflush(stdout);
}

class SummaryPrinter : public ::testing::Environment {
public:
  void TearDown() override { printSummary(); }
};

// The environment is registered during static initialisation, and Google Test owns it from then
// on. Its TearDown runs once all tests have finished.
const auto* const kPrinter = ::testing::AddGlobalTestEnvironment(new SummaryPrinter);

class FaultSweepTest : public ::testing::TestWithParam<Scenario> {
protected:
  void SetUp() override { registerTestMimeTypes(); }
};

TEST_P(FaultSweepTest, EveryFailingCallLeavesTheFilesWholeAndIsReported) {
  // Each file-system profile gets its own temporary base folder. The tally is stored before the
  // checks, so failing sweeps also appear in the summary.
  for (const Profile& profile : sweepProfiles()) {
    SCOPED_TRACE(profile.name);
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const Tally tally =
        sweep(GetParam(), profile, base.path().toStdString(), fullSweep(), kBoundedCalls);
    tallies().push_back(tally);
    std::string problems;
    for (const std::string& problem : tally.problems)
      problems += problem;
    EXPECT_GT(tally.counts.runs, 0);
    EXPECT_EQ(tally.counts.lost, 0) << problems;
    EXPECT_EQ(tally.unreported, 0) << problems;
    EXPECT_EQ(tally.falseAlarms, 0) << problems;
    EXPECT_EQ(tally.unreached, 0) << problems;
  }
}

// Google Test accepts only letters, digits and underscores in parameter names, so every other
// character of the scenario name becomes '_'.
std::string testName(const ::testing::TestParamInfo<Scenario>& info) {
  std::string name;
  for (const char c : info.param.name)
    name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, FaultSweepTest, ::testing::ValuesIn(sweepScenarios()),
                         testName);

} // namespace
