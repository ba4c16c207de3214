// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Counters and timing beside the log: lines sent and received that passed the
// filter, the least and largest gap between shown received lines, and the
// byte totals handed to and read from the port.
#include <cstddef>
#include <cstdint>

namespace logs {

struct LogStatistics {
  // MinGap while no gap has been measured since start or the last reset.
  static constexpr std::int32_t kNoMinGap = 2147483647;

  // The counters keep 32-bit signed semantics and wrap instead of overflowing.
  std::int32_t SendCount = 0;
  std::int32_t ReadCount = 0;
  std::int32_t MinGap = kNoMinGap;
  std::int32_t MaxGap = 0;
  // Week times (ms since Monday 00:00) of the previous and the last shown
  // received line; 0 means none yet.
  std::int32_t PrevPacketTime = 0;
  std::int32_t LastPacketTime = 0;
  // 64 bits: a 32-bit total would turn negative after 2 GiB of traffic.
  std::int64_t TxBytes = 0;
  std::int64_t RxBytes = 0;

  // A received line that passed the filter, shown at week time `now`. Returns
  // true when a gap was measured and the MIN/MAX labels must be shown anew.
  // No gap is measured when the previous line's time is 0 (none yet, or shown
  // exactly at the week's start) or when the gap is not positive (the week
  // rolled over, or two lines in the same millisecond).
  [[nodiscard]] bool CountRxLine(std::int32_t now);

  // A sent line that passed the filter.
  void CountSentLine();

  void AddTxBytes(std::size_t count);
  void AddRxBytes(std::size_t count);

  // The "0" button: counters and gaps start again; the byte totals and the
  // packet times stay, so the next gap is measured from the last shown line.
  void ClearCounters();
};

}  // namespace logs
