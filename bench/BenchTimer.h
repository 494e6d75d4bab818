#pragma once

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#ifndef __OPTIMIZE__
// Figures of a build without optimization say little about the program.
inline const bool UnoptimizedBuildWarned =
    std::fputs("warning: built without optimization; configure with "
               "-DCMAKE_BUILD_TYPE=RelWithDebInfo before trusting these figures\n",
               stderr) >= 0;
#endif

// Wall-clock and CPU time (of the thread, unless told otherwise) of one
// measured step. On a busy machine the CPU time is the steadier measure of
// our own cost.
struct Timing {
  double wallMs = 0;
  double cpuMs = 0;
};

class Stopwatch {
public:
  explicit Stopwatch(clockid_t cpuClock = CLOCK_THREAD_CPUTIME_ID)
      : cpuClock_(cpuClock)
      , wall_(std::chrono::steady_clock::now())
      , cpu_(cpuMs()) {}
  Timing elapsed() const {
    return {
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_).count(),
        cpuMs() - cpu_};
  }

private:
  double cpuMs() const {
    timespec ts{};
    ::clock_gettime(cpuClock_, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
  }
  clockid_t cpuClock_;
  std::chrono::steady_clock::time_point wall_;
  double cpu_;
};

// The machine's load while the figures were taken: wall-clock ratios mean
// little on a busy machine.
inline void printLoad() {
  if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
    double one = 0;
    if (std::fscanf(f, "%lf", &one) == 1)
      std::printf("  load average (1 min): %.2f\n", one);
    std::fclose(f);
  }
}

inline Timing best(const std::vector<Timing>& rounds) {
  Timing b = rounds.front();
  for (const Timing& t : rounds) {
    b.wallMs = std::min(b.wallMs, t.wallMs);
    b.cpuMs = std::min(b.cpuMs, t.cpuMs);
  }
  return b;
}

struct BestOfRounds {
  Timing ours;
  Timing baseline;
};

// The two sides take turns going first, so that warm caches and the machine's
// load favour neither; each side keeps its best round.
inline BestOfRounds alternatingRounds(int rounds, const std::function<Timing()>& ours,
                                      const std::function<Timing()>& baseline) {
  std::vector<Timing> o, b;
  for (int round = 0; round < rounds; ++round) {
    if (round % 2 == 0) {
      o.push_back(ours());
      b.push_back(baseline());
    } else {
      b.push_back(baseline());
      o.push_back(ours());
    }
  }
  return {best(o), best(b)};
}
