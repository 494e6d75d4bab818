#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

// Best of several rounds, in milliseconds; prepare runs untimed before each.
inline double bestOf(int rounds, const std::function<void()>& prepare,
                     const std::function<void()>& work) {
  std::vector<double> times;
  for (int i = 0; i < rounds; ++i) {
    prepare();
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto end = std::chrono::steady_clock::now();
    times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  return *std::min_element(times.begin(), times.end());
}

inline void printRatio(const char* what, const char* baseline, double ours, double base,
                       double goal) {
  std::printf("%-28s %9.1f ms\n%-28s %9.1f ms\nratio %.2fx (goal <= %.1fx)\n", what, ours, baseline,
              base, ours / base, goal);
}
