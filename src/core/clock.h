// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock seam: local time of day to the millisecond with the day of the
// week, and a steady millisecond clock that neither wraps at midnight nor
// follows changes of the wall clock, with a short wait for its next
// millisecond. Tests drive them all through a test clock.
#include <cstdint>

struct LocalTime {
  int year = 2000;
  int month = 1;        // 1..12
  int day = 1;          // 1..31
  int hour = 0;         // 0..23
  int minute = 0;       // 0..59
  int second = 0;       // 0..59
  int millisecond = 0;  // 0..999
  int dayOfWeek = 1;    // 1 = Monday .. 7 = Sunday
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime Now() const = 0;
  virtual std::int64_t SteadyMs() const = 0;
  // Blocks until the steady clock reads `ms`, returning at once when it
  // already does. For the rest of a millisecond that the event loop's timers
  // cannot time: they end their waits on whole milliseconds counted from
  // wherever in a millisecond they were set.
  virtual void SleepUntilSteadyMs(std::int64_t ms) = 0;
};

// Milliseconds since Monday 00:00:00.000 of the current week, 0..604799999.
std::int32_t WeekTime(const LocalTime& time);
