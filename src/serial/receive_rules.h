// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules of reception that do not touch the port: how arriving bytes are
// gathered into packets, when a packet is closed, how long the poll may sleep
// meanwhile, and how the quiet time steps up and down.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace rx {

// Bytes a packet buffer holds; a packet is closed once it holds more than
// kCloseAbove bytes, so a packet closed by size has 1501 to 2048 bytes.
constexpr std::size_t kBufferSize = 2048;
constexpr std::size_t kCloseAbove = 1500;

// While a packet waits for its quiet time the poll still looks at the clock
// at least this often, so a clock set forward or back is noticed in time.
constexpr int kLongestPollWaitMs = 1000;

// Gathers the bytes of one received packet, in arrival order, until the line
// has been quiet for more than the quiet time or the packet has grown past
// kCloseAbove bytes. Times are week times in milliseconds.
class PacketAssembler {
 public:
  // Bytes gathered so far, 0 to kBufferSize.
  std::size_t RxLen() const { return rxLen_; }
  // Week time of the last poll that found bytes waiting.
  std::int32_t LastRxTime() const { return lastRxTime_; }
  // The bytes gathered so far, valid until bytes come in again.
  std::span<const std::uint8_t> Gathered() const { return std::span(rxBuf_).first(rxLen_); }
  // Free room of the buffer; bytes beyond it wait in the port's queue.
  std::size_t Room() const { return rxBuf_.size() - rxLen_; }

  // Bytes in: `read` is given the free room behind the gathered bytes, cut
  // to `count` bytes, fills its beginning and returns how many bytes it put
  // there (never more than it was given). Returns that count.
  template <class Read>
  std::size_t Fetch(std::size_t count, Read&& read) {
    const std::span<std::uint8_t> room =
        std::span(rxBuf_).subspan(rxLen_, std::min(count, Room()));
    const std::size_t n = std::min<std::size_t>(read(room), room.size());
    rxLen_ += n;
    return n;
  }

  // One poll's decision, after its fetch: true when the gathered packet is
  // to be closed now. The time of the last bytes follows a clock that went
  // back (the week rolled over) and takes `now` when bytes were waiting.
  // The comparison is strict and signed, a negative quiet time included.
  bool Due(std::int32_t now, bool bytesWaiting, std::int32_t timeRx);

  // The packet out: the gathered bytes, valid until bytes come in again.
  // The buffer is empty afterwards; nothing gathered gives an empty packet.
  std::span<const std::uint8_t> Take();

  // How long the poll may sleep after a poll at `now`: the milliseconds
  // until the gathered packet is due by the quiet time (1 to
  // kLongestPollWaitMs); nothing while no byte is gathered, as then only
  // arriving input can change anything.
  std::optional<int> MsUntilDue(std::int32_t now, std::int32_t timeRx) const;

  // Nothing gathered, no bytes seen yet.
  void Reset() {
    rxLen_ = 0;
    lastRxTime_ = 0;
  }

 private:
  std::array<std::uint8_t, kBufferSize> rxBuf_{};
  std::size_t rxLen_ = 0;
  std::int32_t lastRxTime_ = 0;
};

// The cadence of the 1 ms receive poll while input is queued. The event
// loop ends a timer's wait on whole milliseconds counted from wherever in a
// millisecond the wait began, so a 1 ms timer fires every millisecond plus
// the process's wake-up delay, and a stream is fetched more slowly than one
// buffer per millisecond. A tick that follows a tick which left input queued
// therefore stands for every whole millisecond of the steady clock since
// that tick began, as if the timer had kept time. A tick after the poll
// slept, or after one that left nothing queued, stands for itself alone:
// the ticks it replaces would have found nothing to fetch.
class PollPace {
 public:
  // The most polls one tick runs: the milliseconds of one screen refresh.
  static constexpr int kMaxPollsPerTick = 20;

  // A tick begins at `steadyMs`: how many polls it runs, 1 to
  // kMaxPollsPerTick.
  int Begin(std::int64_t steadyMs);
  // The tick ended, with input still queued or not.
  void End(bool inputQueued) { inputQueued_ = inputQueued; }

 private:
  std::int64_t lastTickMs_ = 0;
  bool inputQueued_ = false;
};

// The quiet time after one click on the up or down arrow.
std::int32_t StepTimeRx(std::int32_t timeRx, bool up);

}  // namespace rx
