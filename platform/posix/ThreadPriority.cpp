#include "ThreadPriority.h"

#include <sys/resource.h>
#include <unistd.h>

namespace platform {

void lowerThisThreadPriority() {
  // On Linux the nice value belongs to the thread named by its id. Failing
  // leaves the thread as it was, which is still correct.
  constexpr int kNice = 10;
  if (::setpriority(PRIO_PROCESS, ::gettid(), kNice) != 0) {
  }
}

} // namespace platform
