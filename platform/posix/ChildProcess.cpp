#include "ChildProcess.h"

#include <signal.h>
#include <unistd.h>

#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace platform {

int currentProcessId() {
  return int(::getpid());
}

void killWhenParentEnds(int parentPid) {
#ifdef __linux__
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
  // The parent may have ended before the request took hold: the child was
  // then handed to another process and no signal will come.
  if (::getppid() != parentPid)
    ::_exit(127);
}

} // namespace platform
