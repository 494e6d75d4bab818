#include "FaultInjection.h"

#include <algorithm>
#include <cerrno>

namespace platform::faults {

namespace {

// The file services run on the thread that calls them, and the tests that
// use the switch call them from one thread.
struct State {
  bool running = false;
  Plan plan;
  Features features;
  long count = 0;
  std::vector<Op> trace;
  bool hit = false;
  bool full = false; // a short copy filled the disk: later transfers fail
  long changeAt = 0;
  std::function<void()> change;
};

State& state() {
  static State s;
  return s;
}

void runChange(State& s) {
  if (s.count != s.changeAt || !s.change)
    return;
  const std::function<void()> change = std::move(s.change);
  s.change = nullptr;
  const int saved = errno;
  s.running = false;
  change();
  s.running = true;
  s.hit = true;
  errno = saved;
}

} // namespace

const char* nameOf(Op op) {
  switch (op) {
  case Op::Status:
    return "status";
  case Op::Open:
    return "open";
  case Op::Create:
    return "create";
  case Op::Read:
    return "read";
  case Op::Write:
    return "write";
  case Op::CopyRange:
    return "copy range";
  case Op::Clone:
    return "clone";
  case Op::Close:
    return "close";
  case Op::Sync:
    return "sync";
  case Op::Chmod:
    return "chmod";
  case Op::Times:
    return "times";
  case Op::Rename:
    return "rename";
  case Op::Link:
    return "link";
  case Op::Symlink:
    return "symlink";
  case Op::ReadLink:
    return "read link";
  case Op::Unlink:
    return "unlink";
  case Op::MakeFolder:
    return "make folder";
  case Op::RemoveFolder:
    return "remove folder";
  case Op::OpenFolder:
    return "open folder";
  case Op::ReadFolder:
    return "read folder";
  case Op::Resolve:
    return "resolve";
  }
  return "?";
}

bool isTransfer(Op op) {
  return op == Op::Write || op == Op::CopyRange;
}

void start(const Plan& plan, const Features& features) {
  State& s = state();
  s = State{};
  s.running = true;
  s.plan = plan;
  s.features = features;
}

void changeBefore(long at, std::function<void()> change) {
  State& s = state();
  s.changeAt = at;
  s.change = std::move(change);
}

void stop() {
  state().running = false;
}

long count() {
  return state().count;
}

const std::vector<Op>& trace() {
  return state().trace;
}

bool hit() {
  return state().hit;
}

const Features& features() {
  static const Features all;
  const State& s = state();
  return s.running ? s.features : all;
}

bool fails(Op op) {
  State& s = state();
  if (!s.running)
    return false;
  ++s.count;
  s.trace.push_back(op);
  runChange(s);
  if (s.full && isTransfer(op)) {
    errno = ENOSPC;
    return true;
  }
  const bool failing = s.plan.injection == Injection::FromHere
                           ? s.plan.at > 0 && s.count >= s.plan.at
                           : s.count == s.plan.at && s.plan.injection == Injection::Error;
  if (!failing)
    return false;
  s.hit = true;
  errno = s.plan.error;
  return true;
}

std::size_t transferAllowance(std::size_t wanted) {
  State& s = state();
  if (!s.running || s.count != s.plan.at || s.plan.injection != Injection::ShortCopy || s.full)
    return wanted;
  s.hit = true;
  s.full = true;
  return std::min(wanted, s.plan.shortBytes);
}

} // namespace platform::faults
