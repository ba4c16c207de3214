// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "log/log_statistics.h"
#include "log/statistics_labels.h"

namespace {

// Feeds times in milliseconds straight into the statistics and reads the result back, mostly as
// label texts. CountRxLine counts the line, remembers its time and returns true only when it could
// measure a gap, which takes a remembered time other than zero and a later new one. ClearCounters
// resets counts and gaps but leaves the remembered time and the byte totals, so the order of calls
// around it matters.
class LogStatisticsTest : public ::testing::Test {
 protected:
  // The two labels differ in spacing: the least gap has two blanks after its colon, the largest
  // has one.
  void ExpectGapLabels(const char* min, const char* max) const {
    EXPECT_EQ(logs::MinGapText(stats), min);
    EXPECT_EQ(logs::MaxGapText(stats), max);
  }
  logs::LogStatistics stats;
};

TEST_F(LogStatisticsTest, StartsWithZeroCountsAndNoGaps) {
  EXPECT_EQ(logs::SendCountText(stats), "Send: 0");
  EXPECT_EQ(logs::ReadCountText(stats), "Read: 0");
  ExpectGapLabels("MIN_T_W:  NA", "MAX_T_W: NA");
  EXPECT_EQ(logs::ByteTotalsText(stats), "TX: 0 RX: 0");
}

TEST_F(LogStatisticsTest, FirstLineSetsNoGap) {
  EXPECT_FALSE(stats.CountRxLine(1000));
  EXPECT_EQ(logs::ReadCountText(stats), "Read: 1");
  ExpectGapLabels("MIN_T_W:  NA", "MAX_T_W: NA");
  // The time is kept although no gap was measured, so the second line has something to measure
  // from.
  EXPECT_EQ(stats.LastPacketTime, 1000);
}

TEST_F(LogStatisticsTest, TracksLeastAndLargestGap) {
  EXPECT_FALSE(stats.CountRxLine(1000));
  EXPECT_TRUE(stats.CountRxLine(1500));
  ExpectGapLabels("MIN_T_W:  500", "MAX_T_W: 500");
  EXPECT_TRUE(stats.CountRxLine(1700));
  EXPECT_TRUE(stats.CountRxLine(2500));
  EXPECT_TRUE(stats.CountRxLine(2900));  // neither least nor largest: labels still refresh
  // The gaps are 500, 200, 800 and 400 ms.
  ExpectGapLabels("MIN_T_W:  200", "MAX_T_W: 800");
  EXPECT_EQ(stats.ReadCount, 5);
}

TEST_F(LogStatisticsTest, NoGapWhenPredecessorWasAtWeekTimeZero) {
  EXPECT_FALSE(stats.CountRxLine(0));
  // A remembered time of 0 reads as no predecessor, so 700 gives no gap. It is still stored, and
  // 900 - 700 gives the 200 below.
  EXPECT_FALSE(stats.CountRxLine(700));
  ExpectGapLabels("MIN_T_W:  NA", "MAX_T_W: NA");
  EXPECT_TRUE(stats.CountRxLine(900));
  ExpectGapLabels("MIN_T_W:  200", "MAX_T_W: 200");
}

TEST_F(LogStatisticsTest, NoGapAcrossWeekRollOverOrWithinOneMillisecond) {
  // A week has 604800000 ms, so this is one second before its end. The next time, 100, lies after
  // the roll-over and is smaller, so the difference is dropped instead of becoming a negative
  // least gap.
  EXPECT_FALSE(stats.CountRxLine(604799000));
  EXPECT_FALSE(stats.CountRxLine(100));  // negative gap
  EXPECT_FALSE(stats.CountRxLine(100));  // zero gap
  ExpectGapLabels("MIN_T_W:  NA", "MAX_T_W: NA");
  // Measured from 100, which was stored although it gave no gap itself.
  EXPECT_TRUE(stats.CountRxLine(350));
  ExpectGapLabels("MIN_T_W:  250", "MAX_T_W: 250");
  EXPECT_EQ(stats.ReadCount, 4);
}

TEST_F(LogStatisticsTest, ClearKeepsPacketTimesAndByteTotals) {
  stats.AddTxBytes(3);
  stats.AddRxBytes(4);
  stats.CountSentLine();
  EXPECT_FALSE(stats.CountRxLine(1000));
  EXPECT_TRUE(stats.CountRxLine(1500));

  stats.ClearCounters();
  EXPECT_EQ(logs::SendCountText(stats), "Send: 0");
  EXPECT_EQ(logs::ReadCountText(stats), "Read: 0");
  ExpectGapLabels("MIN_T_W:  NA", "MAX_T_W: NA");
  EXPECT_EQ(logs::ByteTotalsText(stats), "TX: 3 RX: 4");

  // The next line measures from the last line shown before the reset, and
  // the old 500 ms gap no longer counts as the largest.
  EXPECT_TRUE(stats.CountRxLine(1600));
  // 1600 - 1500, where 1500 was stored before the reset.
  ExpectGapLabels("MIN_T_W:  100", "MAX_T_W: 100");
  EXPECT_EQ(logs::ReadCountText(stats), "Read: 1");
}

TEST_F(LogStatisticsTest, CountsAndByteTotals) {
  stats.CountSentLine();
  stats.CountSentLine();
  stats.AddTxBytes(8);
  stats.AddTxBytes(5);
  stats.AddRxBytes(1501);
  EXPECT_EQ(logs::SendCountText(stats), "Send: 2");
  EXPECT_EQ(logs::ByteTotalsText(stats), "TX: 13 RX: 1501");
}

TEST_F(LogStatisticsTest, CountersWrapAndByteTotalsGoPastTwoGigabytes) {
  stats.SendCount = std::numeric_limits<std::int32_t>::max();
  stats.ReadCount = std::numeric_limits<std::int32_t>::max();
  stats.CountSentLine();
  (void)stats.CountRxLine(5);
  // One more than 2147483647 wraps to the lowest 32-bit value; the counters do not stop at their
  // limit.
  EXPECT_EQ(logs::SendCountText(stats), "Send: -2147483648");
  EXPECT_EQ(logs::ReadCountText(stats), "Read: -2147483648");

  stats.AddRxBytes(2147483647U);
  stats.AddRxBytes(2);
  // 2147483647 + 2 is more than a signed 32-bit number holds, so the totals need a wider type than
  // the line counts.
  EXPECT_EQ(logs::ByteTotalsText(stats), "TX: 0 RX: 2147483649");
}

}  // namespace
