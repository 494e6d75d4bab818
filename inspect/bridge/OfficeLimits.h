#pragma once

#include <chrono>

// How long the office may take before it counts as failed.
struct OfficeLimits {
  // From starting the process to a working connection.
  std::chrono::milliseconds start{std::chrono::seconds(30)};
  // One document: load, read, close.
  std::chrono::milliseconds load{std::chrono::seconds(60)};
  // From asking the office to end until the system is made to end it.
  std::chrono::milliseconds end{std::chrono::seconds(10)};
};
