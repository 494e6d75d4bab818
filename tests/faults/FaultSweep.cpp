/*
 * Runs one scenario many times, with one file call made to fail in each run, and classifies the
 * state each run leaves against the states the scenario allows. sweep first makes two runs without
 * failure, takes the call count and the trace from the second, and then builds one plan per
 * injection for each chosen call number. runOnce prepares a fresh folder, arms the plan with
 * start(), runs the act, reads hit, count and trace, then stop() ends the plan before the closing
 * snapshot is taken. classify sorts the result into Before, Intended, Kept or Lost and updates the
 * Tally. The Tally holds the counts per injection name, the kept labels, the messages seen and at
 * most eight detailed problems.
 */
#include "FaultSweep.h"

#include "WorkFolder.h"

#include <cerrno>
#include <cstring>
#include <sstream>

namespace {

using namespace platform::faults;

// Caps the detailed problem reports so that a badly failing scenario does not flood the output;
// the counts keep growing past this cap.
constexpr std::size_t kMaxProblems = 8;

// Returns the 1-based call numbers to fail. Every call from 1 to n is returned when the sweep is
// full or when n is at most bounded. Otherwise bounded values are spread evenly from 1 to n,
// rounded to the nearest whole number. The values never decrease, so comparing with the last value
// is enough to drop every duplicate. With n equal to 0 the list is empty.
std::vector<long> chosenCalls(long n, bool full, int bounded) {
  std::vector<long> calls;
  if (full || n <= bounded) {
    for (long k = 1; k <= n; ++k)
      calls.push_back(k);
    return calls;
  }
  for (int i = 0; i < bounded; ++i) {
    // For example, with n = 100 and bounded = 24: i = 0 gives 1, i = 1 gives 1 + floor(99/23 +
    // 0.5) = 5, and i = 23 gives 100.
    const long k = 1 + long(double(i) * double(n - 1) / double(bounded - 1) + 0.5);
    if (calls.empty() || calls.back() != k)
      calls.push_back(k);
  }
  return calls;
}

struct Run {
  TreeSnapshot before;
  TreeSnapshot after;
  QStringList told;
  bool hit = false;
  long count = 0;
  std::vector<Op> trace;
};

// The folder is prepared and its first snapshot taken before start() arms the plan, so the setup
// runs without failures. The call count and trace are read before stop(), and the last snapshot is
// taken after it.
Run runOnce(const Scenario& scenario, const Profile& profile, const std::string& base,
            const Plan& plan) {
  const WorkFolder work(base);
  const std::string& folder = work.path();
  scenario.prepare(folder);
  Run run;
  run.before = TreeSnapshot::of(folder);
  start(plan, profile.features);
  // What the user is told names the run's own folder: shown as "…".
  for (const QString& text : scenario.act(folder))
    run.told << QString(text).replace(QString::fromStdString(folder), QStringLiteral("…"));
  run.hit = hit();
  run.count = count();
  run.trace = trace();
  stop();
  run.after = TreeSnapshot::of(folder);
  return run;
}

// A range copy that the file system lacks moves nothing: it is answered at once.
bool movesData(Op op, const Profile& profile) {
  // A transfer call counts as moving data, except CopyRange on a profile without range copy.
  return isTransfer(op) && (op != Op::CopyRange || profile.features.rangeCopy);
}

std::string callsOf(const std::vector<Op>& trace) {
  std::string calls;
  for (const Op op : trace)
    calls += std::string(calls.empty() ? "" : ", ") + nameOf(op);
  return calls;
}

// The plan's call number is 1-based into the trace of the run without failure. For example, at = 3
// gives "call 3 (name of trace[2]) fails with EIO". The call name is left out when the number lies
// outside the trace.
std::string describePlan(const Plan& plan, const std::vector<Op>& trace) {
  std::ostringstream out;
  out << "call " << plan.at;
  if (plan.at >= 1 && size_t(plan.at) <= trace.size())
    out << " (" << nameOf(trace[size_t(plan.at - 1)]) << ")";
  if (plan.injection == Injection::ShortCopy)
    out << " stops after " << plan.shortBytes << " byte(s), then ENOSPC";
  else if (plan.injection == Injection::FromHere)
    out << " and every call after it fail with " << strerrorname_np(plan.error);
  else
    out << " fails with " << strerrorname_np(plan.error);
  return out.str();
}

// Each problem records what happened, the plan, the messages the user was told, and how the tree
// differs from its state before the run.
void note(Tally& tally, const std::string& what, const Run& run, const std::string& plan) {
  if (tally.problems.size() >= kMaxProblems)
    return;
  std::ostringstream out;
  out << what << " when " << plan << "; told: ["
      << run.told.join(QStringLiteral(" | ")).toStdString() << "]\n"
      << run.before.differences(run.after);
  tally.problems.push_back(out.str());
}

bool anyOf(const QStringList& told, const QStringList& wanted) {
  for (const QString& text : told) {
    if (wanted.contains(text))
      return true;
  }
  return false;
}

// Where every call fails from some point on, even the removal of a hidden
// temporary file may fail: it stays, named as such, and nothing else.
const std::string kTemporaryLeft = "hidden temporary file left behind (its removal failed too)";

const std::string kLateFailure =
    "result in place, reported as failed: a late failure whose withdrawal failed too";

std::string injectionName(const Plan& plan) {
  if (plan.injection == Injection::ShortCopy)
    return "short copy";
  if (plan.injection == Injection::FromHere)
    return std::string(strerrorname_np(plan.error)) + " from here on";
  return strerrorname_np(plan.error);
}

// The kind of state a run left, counted once in each of the counts.
enum class Ended { Before, Intended, Kept, Lost };

// The run is taken by value because run.after may be replaced by a copy without hidden
// temporaries. The steps go in this order. Every message is recorded. When the device is gone,
// leftover temporaries are counted and stripped. An unchanged tree counts as Before, but only with
// a message. Otherwise the first matching outcome decides. An intended result with a message
// counts as Kept when the device is gone, and as a false alarm otherwise. A kept outcome must come
// with one of its messages. A tree that matches no outcome counts as Lost.
Ended classify(const Scenario& scenario, Run run, Tally& tally, const std::string& plan,
               bool deviceGone) {
  for (const QString& text : run.told)
    tally.messages.insert(text);
  const bool told = !run.told.isEmpty();
  if (deviceGone) {
    const TreeSnapshot kept = run.after.withoutTemporaries();
    if (!(kept == run.after)) {
      ++tally.keptBy[kTemporaryLeft];
      if (!told) {
        ++tally.unreported;
        note(tally, kTemporaryLeft + " without a message", run, plan);
      }
      run.after = kept;
    }
  }
  if (run.after == run.before) {
    if (!told) {
      ++tally.unreported;
      note(tally, "nothing done and nothing said", run, plan);
    }
    return Ended::Before;
  }
  // The outcomes are tried in the order the scenario lists them, and only the first match counts.
  for (const Outcome& outcome : scenario.outcomes(run.before)) {
    if ((outcome.deviceGoneOnly && !deviceGone) || !outcome.matches(run.after))
      continue;
    if (outcome.kind == Outcome::Kind::Intended && told && deviceGone) {
      // A failure after the result took its name (a close reporting a lost
      // write) when its withdrawal fails too: the result stays, the user knows.
      ++tally.keptBy[kLateFailure];
      return Ended::Kept;
    }
    if (outcome.kind == Outcome::Kind::Intended) {
      if (told) {
        ++tally.falseAlarms;
        note(tally, "complete, yet a failure was shown", run, plan);
      }
      return Ended::Intended;
    }
    ++tally.keptBy[outcome.label];
    // A kept state with no message is unreported. So is one whose outcome lists messages while
    // none of them was shown.
    if (!told || (!outcome.messages.isEmpty() && !anyOf(run.told, outcome.messages))) {
      ++tally.unreported;
      note(tally, outcome.label + " without its message", run, plan);
    }
    return Ended::Kept;
  }
  note(tally, "LOST OR DAMAGED", run, plan);
  return Ended::Lost;
}

// Each run adds one to runs and one to exactly one of the four buckets.
void count(Counts& counts, Ended ended) {
  ++counts.runs;
  switch (ended) {
  case Ended::Before:
    ++counts.before;
    break;
  case Ended::Intended:
    ++counts.intended;
    break;
  case Ended::Kept:
    ++counts.kept;
    break;
  case Ended::Lost:
    ++counts.lost;
    break;
  }
}

} // namespace

// Builds an intended outcome that matches only a tree equal to the given snapshot.
Outcome intended(const std::string& label, const TreeSnapshot& state) {
  return {Outcome::Kind::Intended,
          label,
          [state](const TreeSnapshot& after) { return after == state; },
          {}};
}

Counts& Counts::operator+=(const Counts& other) {
  runs += other.runs;
  before += other.before;
  intended += other.intended;
  kept += other.kept;
  lost += other.lost;
  return *this;
}

// The names come out in the same order as the summary rows, built with the same injectionName as
// the plans in sweep. Each error comes first, then the short copy, then EIO from here on, so the
// keys match byInjection.
std::vector<std::string> injectionNames() {
  std::vector<std::string> names;
  for (const int error : injectedErrors())
    names.push_back(injectionName({1, Injection::Error, error, 0}));
  names.push_back(injectionName({1, Injection::ShortCopy, 0, 1}));
  names.push_back(injectionName({1, Injection::FromHere, EIO, 0}));
  return names;
}

const std::vector<int>& injectedErrors() {
  // There are six errors; every chosen call is made to fail with each of them in turn.
  static const std::vector<int> errors{ENOSPC, EIO, EACCES, EXDEV, ENAMETOOLONG, EEXIST};
  return errors;
}

// The first run's result is discarded, and the second one sets the call count and trace. That
// second run must match the scenario's first outcome and tell the user nothing. Otherwise a single
// lost run is recorded and no failures are injected at all.
Tally sweep(const Scenario& scenario, const Profile& profile, const std::string& base, bool full,
            int boundedRuns) {
  Tally tally;
  tally.scenario = scenario.name;
  tally.profile = profile.name;

  // The first run fills what the file services remember per file system.
  runOnce(scenario, profile, base, Plan{});
  const Run counted = runOnce(scenario, profile, base, Plan{});
  tally.operations = counted.count;
  const std::vector<Outcome> outcomes = scenario.outcomes(counted.before);
  const bool complete = !outcomes.empty() && outcomes.front().matches(counted.after);
  if (!complete || !counted.told.isEmpty()) {
    note(tally, "the run without failure is not complete", counted, "no call fails");
    ++tally.counts.lost;
    return tally;
  }

  for (const long k : chosenCalls(counted.count, full, boundedRuns)) {
    std::vector<Plan> plans;
    for (const int error : injectedErrors())
      plans.push_back({k, Injection::Error, error, 0});
    // A short copy is planned only where call k, as seen in the trace of the run without failure,
    // moves data.
    if (movesData(counted.trace[size_t(k - 1)], profile))
      plans.push_back({k, Injection::ShortCopy, 0, 1});
    plans.push_back({k, Injection::FromHere, EIO, 0});
    for (const Plan& plan : plans) {
      const Run run = runOnce(scenario, profile, base, plan);
      const std::string what = describePlan(plan, counted.trace);
      // A run that never reached its planned call counts as unreached and stays out of the counts.
      // Its note shows both traces so the point where they part can be found.
      if (!run.hit) {
        note(tally,
             "the planned call was never reached; calls made: " + callsOf(run.trace) +
                 "; calls of the run without failure: " + callsOf(counted.trace),
             run, what);
        ++tally.unreached;
        continue;
      }
      const Ended ended =
          classify(scenario, run, tally, what, plan.injection == Injection::FromHere);
      count(tally.counts, ended);
      count(tally.byInjection[injectionName(plan)], ended);
    }
  }
  return tally;
}
