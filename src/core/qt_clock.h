// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real clock: the system's local time and a monotonic timer.
#include <QElapsedTimer>
#include <cstdint>
#include <limits>

#include "core/clock.h"

class QDateTime;

// The local time of a Qt date and time, as the clock seam gives it.
LocalTime ToLocalTime(const QDateTime& dateTime);

class SystemClock final : public Clock {
 public:
  SystemClock();
  LocalTime Now() const override;
  std::int64_t SteadyMs() const override;
  void SleepUntilSteadyMs(std::int64_t ms) override;

 private:
  QElapsedTimer steady_;
  // The local time's offset from UTC, asked of the system once per second
  // of UTC time: the receive poll reads the clock every millisecond, and each
  // ask re-reads the system's time zone (a file system call). Zone offsets
  // change only on whole seconds.
  mutable std::int64_t offsetSecond_ = std::numeric_limits<std::int64_t>::min();
  mutable int offsetSeconds_ = 0;
};
