#pragma once

#include <stdexcept>

// A file that does not hold what its own structures promise. Thrown by the
// readers of untrusted files, caught where a report step ends.
class FormatError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};
