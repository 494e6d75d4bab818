/*
 * Turns SIGTERM into bytes on a non-blocking pipe whose read end a caller can poll, and makes
 * writes beyond a file size limit or into a closed pipe fail with an error instead of ending the
 * process. termRequests sets up the pipe and the handler on its first call; drainTermRequests
 * empties the pipe once a request has been seen.
 */
#include "ProcessSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace platform {

namespace {

int termWriteEnd = -1;

void onTerm(int) {
  // The handler can run between a call and its errno check, so errno is put back afterwards.
  const int savedErrno = errno;
  const char byte = 't';
  // A full pipe already holds a request: losing this byte loses nothing.
  [[maybe_unused]] const ssize_t written = ::write(termWriteEnd, &byte, 1);
  errno = savedErrno;
}

} // namespace

void reportWriteLimitsAsErrors() {
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
}

int termRequests() {
  // The static initializer runs once: a failed setup makes every later call answer -1 without
  // trying again.
  static const int readEnd = [] {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
      return -1;
    termWriteEnd = ends[1];
    struct sigaction action {};
    action.sa_handler = onTerm;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (::sigaction(SIGTERM, &action, nullptr) != 0) {
      ::close(ends[0]);
      ::close(ends[1]);
      termWriteEnd = -1;
      return -1;
    }
    return ends[0];
  }();
  return readEnd;
}

void drainTermRequests(int fd) {
  char bytes[64];
  // The read end is non-blocking, so the loop ends at -1 (EAGAIN) once the pipe is empty instead
  // of waiting.
  while (::read(fd, bytes, sizeof bytes) > 0) {
  }
}

} // namespace platform
