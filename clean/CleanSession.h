#pragma once

#include <memory>

struct CleanSessionState;

// What the writers share between the files of one batch while it lives: the
// office that legacy copies need starts once for all of them, not per file.
class CleanSession {
public:
  CleanSession();
  ~CleanSession();
  CleanSession(const CleanSession&) = delete;
  CleanSession& operator=(const CleanSession&) = delete;

private:
  std::unique_ptr<CleanSessionState> state_;
};
