#pragma once
// Times a frame of ours against its floor (the same work done the plain way) in
// turn, alternating which goes first so machine noise and warm caches fall on
// both alike; reports the medians and their ratio. The iteration time is ours.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace garvo_bench {

template <class Fn>
double Seconds(Fn&& fn) {
  auto t0 = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Counters "<ours>_median_ms", "floor_median_ms" and "ratio".
template <class Ours, class Floor>
void RunPaired(benchmark::State& state, const std::string& oursName, Ours&& ours, Floor&& floorFn) {
  std::vector<double> mine, floor;
  bool floorFirst = true;
  for (auto _ : state) {
    double f = 0, e = 0;
    if (floorFirst) {
      f = Seconds(floorFn);
      e = Seconds(ours);
    } else {
      e = Seconds(ours);
      f = Seconds(floorFn);
    }
    floorFirst = !floorFirst;
    floor.push_back(f);
    mine.push_back(e);
    state.SetIterationTime(e);
  }
  const double me = Median(mine), mf = Median(floor);
  state.counters[oursName + "_median_ms"] = me * 1000;
  state.counters["floor_median_ms"] = mf * 1000;
  state.counters["ratio"] = mf > 0 ? me / mf : 0;
}

}  // namespace garvo_bench
