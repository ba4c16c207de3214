// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/statistics_labels.h"

#include <limits>

namespace logs {

// Formats the counters of a LogStatistics as captions, one function per caption. The two Widest
// functions fill a LogStatistics with extreme values and run it through those same formatters, so
// a changed caption shows in its widest text without a second edit.
std::string SendCountText(const LogStatistics& stats) {
  return "Send: " + std::to_string(stats.SendCount);
}

std::string ReadCountText(const LogStatistics& stats) {
  return "Read: " + std::to_string(stats.ReadCount);
}

// MinGap leaves its start value and MaxGap leaves 0 only when a gap is
// measured, and that is exactly when the labels switch from NA to a number.
std::string MinGapText(const LogStatistics& stats) {
  return "MIN_T_W:  " +
         (stats.MinGap == LogStatistics::kNoMinGap ? std::string("NA")
                                                   : std::to_string(stats.MinGap));
}

std::string MaxGapText(const LogStatistics& stats) {
  return "MAX_T_W: " + (stats.MaxGap == 0 ? std::string("NA") : std::to_string(stats.MaxGap));
}

std::string ByteTotalsText(const LogStatistics& stats) {
  return "TX: " + std::to_string(stats.TxBytes) + " RX: " + std::to_string(stats.RxBytes);
}

std::vector<std::string> WidestStatisticsTexts() {
  std::vector<std::string> texts;
  // The lowest value is the wider one: -2147483648 takes 11 characters, the highest value 10.
  for (const std::int32_t count : {std::numeric_limits<std::int32_t>::max(),
                                   std::numeric_limits<std::int32_t>::min()}) {
    LogStatistics stats;
    stats.SendCount = count;
    stats.ReadCount = count;
    texts.push_back(SendCountText(stats));
    texts.push_back(ReadCountText(stats));
  }
  // Both gaps need a number, since at their start values the captions would show the short NA.
  LogStatistics gaps;
  gaps.MinGap = 999999999;
  gaps.MaxGap = 999999999;
  texts.push_back(MinGapText(gaps));
  texts.push_back(MaxGapText(gaps));
  return texts;
}

// Comes to 43 characters: 4 and 5 for the captions with their blanks, and twice 17 digits.
std::string WidestByteTotalsText() {
  LogStatistics totals;
  totals.TxBytes = 99999999999999999;
  totals.RxBytes = 99999999999999999;
  return ByteTotalsText(totals);
}

}  // namespace logs
