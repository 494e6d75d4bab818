// The property report over many damaged files of every kind, through the
// command line as a file manager would start it: it ends by itself, without
// a crash, reports every file, and its memory does not grow with the number
// of files. TESSALY_HOSTILE_FILES sets the number: 200 by default, since
// most damaged documents go on to the office; scripts/hostile-report runs
// 1000.
#include "HostileFiles.h"
#include "RawProcess.h"
#include "TempDir.h"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct CliRun {
  bool exited = false; // by itself, not by a signal nor by the guard
  int status = -1;
  long peakKb = 0; // the program's own largest resident size (the office is apart)
  std::string out;
};

// Longer than any run should take: the office gives up on a document after
// a minute.
constexpr auto kHangGuard = std::chrono::minutes(20);

// The largest resident size of the process so far.
long highWaterKb(pid_t pid) {
  std::FILE* status = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
  if (!status)
    return 0;
  char line[256];
  long kb = 0;
  while (std::fgets(line, sizeof line, status)) {
    if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1)
      break;
  }
  std::fclose(status);
  return kb;
}

CliRun runCli(const std::vector<std::string>& args, const std::string& workDir) {
  CliRun run;
  std::FILE* out = std::tmpfile();
  if (!out)
    return run;
  const pid_t pid = spawnCapturing(TESSALY_CLI, args, workDir, STDOUT_FILENO, out);
  if (pid != 0) {
    const auto until = std::chrono::steady_clock::now() + kHangGuard;
    int waited = 0;
    pid_t done = 0;
    while ((done = ::waitpid(pid, &waited, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < until) {
      run.peakKb = std::max(run.peakKb, highWaterKb(pid));
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (done == 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &waited, 0);
    }
    run.exited = done == pid && WIFEXITED(waited);
    run.status = run.exited ? WEXITSTATUS(waited) : -1;
  }
  run.out = readBackAndClose(out);
  return run;
}

int occurrences(const std::string& text, const std::string& part) {
  int found = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++found;
  return found;
}

int hostileCount() {
  const char* count = std::getenv("TESSALY_HOSTILE_FILES");
  return count ? std::atoi(count) : 200;
}

TEST(HostileReportTest, AReportOverManyDamagedFilesEndsAndKeepsItsMemory) {
  TempDir config;
  config.write(QStringLiteral("tessaly.ini"), "[Condition]\n");
  TempDir work;
  const QStringList names = HostileFiles::write(work.path(), hostileCount());
  ASSERT_EQ(names.size(), hostileCount());
  // The office the reports may fall back on keeps its user installation with
  // the other tests' offices.
  ::setenv("XDG_CACHE_HOME", TESSALY_TEST_CACHE, 1);
  // A sanitized build holds freed memory back for a while; the growth
  // measured must be the program's, not that quarantine's.
  const auto reportOn = [&](qsizetype files) {
    std::vector<std::string> args{"--config", config.path().toStdString(), "--zone", "8"};
    for (const QString& name : names.mid(0, files))
      args.push_back(name.toStdString());
    return runCli(args, work.path().toStdString());
  };
  const CliRun few = reportOn(names.size() / 10);
  const CliRun all = reportOn(names.size());

  for (const CliRun* run : {&few, &all}) {
    EXPECT_TRUE(run->exited) << "crashed or hung";
    // 1: some file could not be read, which is what these files are for.
    EXPECT_TRUE(run->status == 0 || run->status == 1) << run->status;
  }
  EXPECT_EQ(occurrences(all.out, "\nファイル名：hostile-"), names.size());
  std::printf("peak resident size: %ld KB over %lld files, %ld KB over %lld\n", few.peakKb,
              static_cast<long long>(names.size() / 10), all.peakKb,
              static_cast<long long>(names.size()));
  // What a file needs is given back before the next one: the nine tenths of
  // the files more may raise the peak by a few kilobytes each at most (a
  // run measured about 2 KB per file).
  // Under the address sanitizer the peak grows with the sanitizer's own books
  // of every allocation, which says nothing of ours: the plain build checks it.
#if !defined(__SANITIZE_ADDRESS__)
  constexpr long kGrowthPerFileKb = 16;
  const long moreFiles = long(names.size() - names.size() / 10);
  EXPECT_LT(all.peakKb - few.peakKb, kGrowthPerFileKb * moreFiles)
      << (all.peakKb - few.peakKb) << " KB more over " << moreFiles << " more files";
#endif
}

} // namespace
