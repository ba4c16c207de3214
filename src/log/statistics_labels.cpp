#include "log/statistics_labels.h"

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
