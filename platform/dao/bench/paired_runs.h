#pragma once
// Two sides of the same work run alternately in one process, so that a machine busy with other
// work slows both alike: our side (`layer`) and SQLite's alone (`raw`). A pair's line gives both
// sides' medians of processor time, their ratio, and the ratio of the medians of time on the clock.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace prolarch::bench {

struct Pair {
  std::string name;
  int rows;
  std::function<void(int run)> layer;
  std::function<void(int run)> raw;
  std::function<void()> before = [] {};  // untimed, before each side's run
};

struct Times {
  double cpu = 0;   // ms of processor time: what the work costs, however busy the machine
  double wall = 0;  // ms on the clock
};

// Processor time of this process and of the programs it ran and waited for.
inline double CpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  rusage children{};
  getrusage(RUSAGE_CHILDREN, &children);
  const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6 + ms(children.ru_utime) +
         ms(children.ru_stime);
}

inline Times Measure(const std::function<void(int)>& work, int run) {
  const double cpuStart = CpuMilliseconds();
  const auto wallStart = std::chrono::steady_clock::now();
  work(run);
  return {CpuMilliseconds() - cpuStart,
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count()};
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

inline std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

inline void RunPair(const Pair& pair, int runs) {
  std::vector<double> layerCpu, rawCpu, layerWall, rawWall;
  // One untimed run of each side first: the file's pages are then in memory for both.
  for (const auto* side : {&pair.layer, &pair.raw}) {
    pair.before();
    (*side)(runs);
  }
  for (int run = 0; run < runs; ++run) {
    // Alternate which side goes first, so that neither always finds the caches warmer.
    for (int side = 0; side < 2; ++side) {
      const bool layerSide = (run + side) % 2 == 0;
      pair.before();
      const Times times = Measure(layerSide ? pair.layer : pair.raw, run);
      (layerSide ? layerCpu : rawCpu).push_back(times.cpu);
      (layerSide ? layerWall : rawWall).push_back(times.wall);
    }
  }
  const double layerMs = Median(layerCpu), rawMs = Median(rawCpu);
  std::printf("%-52s %7d %10.2f %10.2f %7.2fx %7.2fx\n", pair.name.c_str(), pair.rows, layerMs, rawMs, layerMs / rawMs,
              Median(layerWall) / Median(rawWall));
  std::fflush(stdout);
}

}  // namespace prolarch::bench
