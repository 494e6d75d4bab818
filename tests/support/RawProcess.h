#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

// Starts a program with arguments as raw bytes (a QProcess argument is a
// QString, which cannot carry bytes that are not UTF-8) in the working
// folder. What it writes to capturedFd (standard output or error) goes into
// the file, the other stream to /dev/null. Answers the process id, 0 when it
// could not start.
inline pid_t spawnCapturing(const std::string& program, const std::vector<std::string>& args,
                            const std::string& workDir, int capturedFd, std::FILE* into) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& arg : args)
    argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const int silencedFd = capturedFd == STDOUT_FILENO ? STDERR_FILENO : STDOUT_FILENO;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fileno(into), capturedFd);
  posix_spawn_file_actions_addopen(&actions, silencedFd, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
    pid = 0;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Everything written to the file, from its start; closes it.
inline std::string readBackAndClose(std::FILE* file) {
  std::string text;
  std::rewind(file);
  char buffer[65536];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    text.append(buffer, n);
  std::fclose(file);
  return text;
}

// A run to its end that collects what the program writes to standard error.
struct RawRun {
  int status = -1;
  std::string err;

  static RawRun of(const std::string& program, const std::vector<std::string>& args,
                   const std::string& workDir) {
    RawRun run;
    std::FILE* errFile = std::tmpfile();
    if (!errFile)
      return run;
    int waited = 0;
    const pid_t pid = spawnCapturing(program, args, workDir, STDERR_FILENO, errFile);
    if (pid != 0 && ::waitpid(pid, &waited, 0) == pid && WIFEXITED(waited))
      run.status = WEXITSTATUS(waited);
    run.err = readBackAndClose(errFile);
    return run;
  }
};
