// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a benchmark process has used so far, all its threads together.
#include <sys/resource.h>

struct Usage {
  double cpu = 0;    // user + system seconds
  long wakeups = 0;  // voluntary context switches: times the process slept and woke
  long peakKb = 0;
};

inline Usage ProcessUsage() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto tv = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return {tv(u.ru_utime) + tv(u.ru_stime), u.ru_nvcsw, u.ru_maxrss};
}
