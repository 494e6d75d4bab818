#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

// Runs a program with arguments as raw bytes (a QProcess argument is a
// QString, which cannot carry bytes that are not UTF-8) and collects what it
// writes to standard error.
struct RawRun {
  int status = -1;
  std::string err;

  static RawRun of(const std::string& program, const std::vector<std::string>& args,
                   const std::string& workDir) {
    RawRun run;
    std::FILE* errFile = std::tmpfile();
    if (!errFile)
      return run;
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args)
      argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fileno(errFile), STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    pid_t pid = 0;
    int waited = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0 &&
        ::waitpid(pid, &waited, 0) == pid && WIFEXITED(waited))
      run.status = WEXITSTATUS(waited);
    posix_spawn_file_actions_destroy(&actions);
    std::rewind(errFile);
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, errFile)) > 0;)
      run.err.append(buffer, n);
    std::fclose(errFile);
    return run;
  }
};
