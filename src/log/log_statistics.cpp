// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/log_statistics.h"

namespace logs {
namespace {

// Signed overflow is undefined; going through unsigned wraps the way a 32-bit
// register would.
std::int32_t WrappingIncrement(std::int32_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + 1U);
}

}  // namespace

bool LogStatistics::CountRxLine(std::int32_t now) {
  ReadCount = WrappingIncrement(ReadCount);
  PrevPacketTime = LastPacketTime;
  LastPacketTime = now;
  const std::int64_t gap = std::int64_t{now} - PrevPacketTime;
  if (gap <= 0 || PrevPacketTime <= 0) return false;
  // Both times are at most INT32_MAX and the earlier one is positive, so a
  // positive gap fits.
  const auto gap32 = static_cast<std::int32_t>(gap);
  if (gap32 < MinGap) MinGap = gap32;
  if (gap32 > MaxGap) MaxGap = gap32;
  return true;
}

void LogStatistics::CountSentLine() { SendCount = WrappingIncrement(SendCount); }

void LogStatistics::AddTxBytes(std::size_t count) { TxBytes += static_cast<std::int64_t>(count); }

void LogStatistics::AddRxBytes(std::size_t count) { RxBytes += static_cast<std::int64_t>(count); }

void LogStatistics::ClearCounters() {
  MinGap = kNoMinGap;
  MaxGap = 0;
  SendCount = 0;
  ReadCount = 0;
}

}  // namespace logs
