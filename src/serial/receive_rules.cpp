// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/receive_rules.h"

namespace rx {

bool PacketAssembler::Due(std::int32_t now, bool bytesWaiting, std::int32_t timeRx) {
  if (now < lastRxTime_) lastRxTime_ = now;
  if (bytesWaiting) lastRxTime_ = now;
  // Both times lie within one week, so the difference cannot overflow.
  return now - lastRxTime_ > timeRx || rxLen_ > kCloseAbove;
}

std::span<const std::uint8_t> PacketAssembler::Take() {
  const std::span<const std::uint8_t> packet(rxBuf_.data(), rxLen_);
  rxLen_ = 0;
  return packet;
}

std::optional<int> PacketAssembler::MsUntilDue(std::int32_t now, std::int32_t timeRx) const {
  if (rxLen_ == 0) return std::nullopt;
  // Due once `now` is past lastRxTime_ + timeRx; a negative quiet time is
  // due at the next poll.
  const std::int64_t due = std::int64_t{lastRxTime_} + std::max(timeRx, 0) + 1 - now;
  return static_cast<int>(std::clamp<std::int64_t>(due, 1, kLongestPollWaitMs));
}

int PollPace::Begin(std::int64_t steadyMs) {
  const std::int64_t since = steadyMs - lastTickMs_;
  lastTickMs_ = steadyMs;
  if (!inputQueued_) return 1;
  return static_cast<int>(std::clamp<std::int64_t>(since, 1, kMaxPollsPerTick));
}

std::int32_t StepTimeRx(std::int32_t timeRx, bool up) {
  if (timeRx <= 0) return up ? timeRx + 1 : timeRx;
  if (timeRx < 10) return up ? timeRx + 1 : timeRx - 1;
  if (timeRx < 100) return up ? timeRx + 5 : timeRx - 5;
  if (timeRx < 1000) return up ? timeRx + 50 : timeRx - 50;
  if (timeRx < 10000) return up ? timeRx + 500 : timeRx - 500;
  if (timeRx < 100000) {
    if (!up) return timeRx - 5000;
    return timeRx + 5000 > 100000 ? 100000 : timeRx + 5000;
  }
  return up ? timeRx : timeRx - 50000;
}

}  // namespace rx
