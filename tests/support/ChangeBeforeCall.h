#pragma once

// Runs an operation of the file services with the file system changed just
// before one of its system calls, as another program could change it
// between a look and the call that trusts the look. The call is found by a
// first run that only counts, so that the tests follow the code.

#include "FaultInjection.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

struct CallBefore {
  platform::faults::Op anchor; // the first call of this kind in the counting run
  int offset = 0;              // ... and the one this many calls later
  platform::faults::Op expected = anchor;
};

// `prepare` makes the same files before each run; `act` runs the operation.
// Returns false, with a failure recorded, when the call is not found or not
// reached.
inline bool runWithChangeBefore(const CallBefore& call, const platform::faults::Features& features,
                                const std::function<void()>& prepare,
                                const std::function<void()>& act,
                                const std::function<void()>& change) {
  namespace faults = platform::faults;
  prepare();
  faults::start({}, features);
  act();
  faults::stop();
  const std::vector<faults::Op> trace = faults::trace();
  long at = 0;
  for (std::size_t i = 0; i < trace.size() && at == 0; ++i)
    if (trace[i] == call.anchor)
      at = long(i) + 1 + call.offset;
  std::string calls;
  for (const faults::Op op : trace)
    calls += std::string(faults::nameOf(op)) + " ";
  if (at < 1 || std::size_t(at) > trace.size() || trace[std::size_t(at - 1)] != call.expected) {
    ADD_FAILURE() << "no " << faults::nameOf(call.expected) << " call at "
                  << faults::nameOf(call.anchor) << " + " << call.offset << " in: " << calls;
    return false;
  }
  prepare();
  faults::start({}, features);
  faults::changeBefore(at, change);
  act();
  faults::stop();
  if (!faults::hit()) {
    ADD_FAILURE() << "call " << at << " was never reached; counted: " << calls;
    return false;
  }
  return true;
}
