// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/clock.h"

// Milliseconds since Monday 00:00; Tuesday 00:00:01.500 gives 86401500.
std::int32_t WeekTime(const LocalTime& t) {
  return ((((t.dayOfWeek - 1) * 24 + t.hour) * 60 + t.minute) * 60 + t.second) * 1000 +
         t.millisecond;
}
