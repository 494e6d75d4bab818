#include "ChildProcess.h"

#include <langinfo.h>
#include <locale.h>
#include <signal.h>
#include <string.h>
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

void leadOwnProcessGroup() {
  ::setpgid(0, 0);
}

bool signalProcessGroup(int leaderPid, EndSignal signal) {
  // Never a group of ids we did not start: 0 and 1 would name our own or init's.
  if (leaderPid <= 1)
    return false;
  return ::kill(-pid_t(leaderPid), signal == EndSignal::Force ? SIGKILL : SIGTERM) == 0;
}

bool utf8CharacterType(const char* localeName) {
  const locale_t locale = ::newlocale(LC_CTYPE_MASK, localeName, locale_t(nullptr));
  if (locale == locale_t(nullptr))
    return false;
  const bool utf8 = ::strcmp(::nl_langinfo_l(CODESET, locale), "UTF-8") == 0;
  ::freelocale(locale);
  return utf8;
}

} // namespace platform
