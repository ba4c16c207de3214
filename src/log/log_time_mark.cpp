// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/log_time_mark.h"

namespace logs {
namespace {

// Fixed-width digits so the prefix keeps its length whatever the clock hands
// over; a clock never gives a value wider than its field.
void AppendDigits(std::string& out, int value, int width) {
  std::string digits(static_cast<std::size_t>(width), '0');
  unsigned rest = static_cast<unsigned>(value < 0 ? 0 : value);
  for (int i = width - 1; i >= 0; --i) {
    digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  out += digits;
}

}  // namespace

std::string LogTimeMark(LogDirection direction, const LocalTime& time) {
  std::string mark;
  mark.reserve(kLogTimeMarkLength);
  mark += " [ ";
  AppendDigits(mark, time.hour, 2);
  mark += ':';
  AppendDigits(mark, time.minute, 2);
  mark += ':';
  AppendDigits(mark, time.second, 2);
  mark += ':';
  AppendDigits(mark, time.millisecond, 3);
  mark += direction == LogDirection::Sent ? " > ] " : " < ] ";
  return mark;
}

}  // namespace logs
