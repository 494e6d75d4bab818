/*
 * Forks a child, gives it a mount namespace of its own, runs the body there, and sends the result
 * back over a pipe. The child tries a plain mount namespace first, then one inside a new user
 * namespace, and makes every mount private. Its report begins with R for the body's answer or S
 * for the reason it could not enter.
 */
#include "MountNamespace.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

bool writeText(const char* path, const std::string& text) {
  const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0)
    return false;
  const bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
  return ::close(fd) == 0 && written;
}

std::string failed(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

// Empty when the child now has its own mount namespace, else the reason.
std::string enter() {
  // These are read before unsharing, because once in a new user namespace and before the maps are
  // written, the process's own ids no longer read as these.
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  if (::unshare(CLONE_NEWNS) != 0) {
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
      return failed("no mount namespace, not even in a user namespace");
    // An unprivileged process must deny setgroups before it may write gid_map. Each map makes root
    // inside the namespace stand for this one user outside.
    if (!writeText("/proc/self/setgroups", "deny") ||
        !writeText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !writeText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
      return failed("cannot map the user into its namespace");
  }
  // Making the whole tree private keeps the body's mounts from propagating back to the parent's
  // namespace.
  if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return failed("cannot make the mounts private");
  return {};
}

void writeAll(int fd, const std::string& text) {
  const char* data = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n <= 0)
      return;
    data += n;
    left -= size_t(n);
  }
}

std::string readAll(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
    text.append(buffer, size_t(n));
  return text;
}

} // namespace

MountNamespace::Outcome MountNamespace::run(const std::function<std::string()>& body) {
  Outcome outcome;
  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC) != 0) {
    outcome.why = failed("no pipe");
    return outcome;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    const std::string refused = enter();
    // The first byte tells the parent which of the two follows.
    writeAll(pipe[1], refused.empty() ? "R" + body() : "S" + refused);
    ::_exit(0);
  }
  ::close(pipe[1]);
  const std::string text = child > 0 ? readAll(pipe[0]) : std::string();
  ::close(pipe[0]);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || text.empty()) {
    outcome.ran = true;
    outcome.answer = "the child process did not finish its report";
    return outcome;
  }
  outcome.ran = text.front() == 'R';
  (outcome.ran ? outcome.answer : outcome.why) = text.substr(1);
  return outcome;
}
