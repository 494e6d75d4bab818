#include "ProcessSignals.h"

#include <csignal>

namespace platform {

void reportWriteLimitsAsErrors() {
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
}

} // namespace platform
