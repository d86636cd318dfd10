// The best wall-clock time [s] of several runs of f, for the ratio lines of the benchmarks.
#pragma once

#include <algorithm>
#include <chrono>

template <class F>
double BestOf(int runs, F f) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
}
