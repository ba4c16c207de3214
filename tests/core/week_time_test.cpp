// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/clock.h"

// Checks that WeekTime() turns the day and time into milliseconds since Monday midnight: Monday
// 9:05:03.007 gives 32703007, and Sunday's last millisecond gives 604799999, one short of a full
// week.
TEST(WeekTime, CountsMillisecondsFromMondayMidnight) {
  struct Case {
    LocalTime time;
    std::int32_t expected;
  } const cases[] = {
      {{.hour = 0, .minute = 0, .second = 0, .millisecond = 0, .dayOfWeek = 1}, 0},
      {{.hour = 9, .minute = 5, .second = 3, .millisecond = 7, .dayOfWeek = 1}, 32703007},
      {{.hour = 0, .minute = 0, .second = 0, .millisecond = 0, .dayOfWeek = 2}, 86400000},
      {{.hour = 23, .minute = 59, .second = 59, .millisecond = 999, .dayOfWeek = 7}, 604799999},
  };
  for (const auto& c : cases) EXPECT_EQ(WeekTime(c.time), c.expected);
}
