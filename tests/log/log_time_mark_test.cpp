// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "log/log_filter.h"
#include "log/log_time_mark.h"

using logs::LogDirection;
using logs::LogTimeMark;

namespace {

// Checks the time mark put in front of a log line and the filter that is matched against the
// finished line. The two belong together: once the mark is part of the line, a filter can pick
// lines by direction or by time as well as by their text.
TEST(LogTimeMark, PadsEveryFieldAndMarksTheDirection) {
  const LocalTime morning{.hour = 9, .minute = 5, .second = 3, .millisecond = 7};
  EXPECT_EQ(LogTimeMark(LogDirection::Sent, morning), " [ 09:05:03:007 > ] ");
  EXPECT_EQ(LogTimeMark(LogDirection::Received, morning), " [ 09:05:03:007 < ] ");

  const LocalTime lastMillisecond{.hour = 23, .minute = 59, .second = 59, .millisecond = 999};
  EXPECT_EQ(LogTimeMark(LogDirection::Sent, lastMillisecond), " [ 23:59:59:999 > ] ");
  EXPECT_EQ(LogTimeMark(LogDirection::Received, LocalTime{}), " [ 00:00:00:000 < ] ");
}

// Three characters before the time, twelve for the time itself and five after it make 20, whatever
// the values.
TEST(LogTimeMark, IsAlwaysTwentyCharacters) {
  for (const LocalTime& t : {LocalTime{}, LocalTime{.hour = 12},
                             LocalTime{.hour = 23, .minute = 59, .second = 59, .millisecond = 999}}) {
    EXPECT_EQ(LogTimeMark(LogDirection::Sent, t).size(), 20U);
    EXPECT_EQ(LogTimeMark(LogDirection::Received, t).size(), 20U);
  }
}

// The filter is compared byte for byte, so a control character such as CR can be part of it. In
// HEX text it may span several bytes, as "4B 0D" does.
TEST(LogPass, EmptyFilterOrExactSubstring) {
  struct Case {
    const char* filter;
    const char* line;
    bool passes;
  } const cases[] = {
      {"", "anything", true},
      {"", "", true},
      {"OK", "OK\r", true},
      {"ok", "OK\r", false},  // case-sensitive
      {"OK\r", "OK\r", true},
      {"OKK", "OK", false},
      {"4B 0D", "4F 4B 0D 0A", true},
      {"x", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(logs::LogPass(c.filter, c.line), c.passes);
  }
}

TEST(LogPass, FilterSeesTheTimePrefix) {
  const LocalTime t{.hour = 12, .minute = 34};
  const std::string sent = LogTimeMark(LogDirection::Sent, t) + "AT\r";
  const std::string received = LogTimeMark(LogDirection::Received, t) + "OK\r";
  EXPECT_TRUE(logs::LogPass(">", sent));
  EXPECT_FALSE(logs::LogPass(">", received));
  // Part of the mark is enough: "< ]" is found in " < ] OK" because the blanks and brackets are
  // searched like other text.
  EXPECT_TRUE(logs::LogPass("< ]", received));
  EXPECT_TRUE(logs::LogPass("12:34", received));
  EXPECT_FALSE(logs::LogPass(">", "AT\r"));  // time off: no direction mark to match
}

}  // namespace
