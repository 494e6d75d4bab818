#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

// Runs op as an ordinary user, in a child process when the tests run as root
// (permission bits do not bind root). Returns what op returns; 100 when the
// child could not become that user, 101 when it did not end normally.
inline int asOrdinaryUser(const std::function<int()>& op) {
  if (::geteuid() != 0)
    return op();
  const pid_t child = ::fork();
  if (child == 0) {
    constexpr uid_t Nobody = 65534;
    if (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
      ::_exit(100);
    ::_exit(op());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}
