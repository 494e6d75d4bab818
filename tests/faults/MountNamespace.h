#pragma once

#include <functional>
#include <string>

// Runs a body in a child process with a mount namespace of its own (through
// a user namespace where the process is not privileged), so that whatever
// it mounts goes away with the child and nothing else sees it.
struct MountNamespace {
  struct Outcome {
    bool ran = false;
    std::string why;    // when it could not run: what the machine refused
    std::string answer; // what the body answered
  };
  static Outcome run(const std::function<std::string()>& body);
};
