// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plotted samples: per received line its time, its number and the value
// of every channel, the newest `capacity` lines of each channel kept.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "plot/line_parser.h"
#include "plot/ring_buffer.h"

namespace plot {

inline constexpr std::size_t kDefaultCapacity = 10'000;
inline constexpr std::size_t kMinCapacity = 100;
inline constexpr std::size_t kMaxCapacity = 1'000'000;

std::size_t ClampCapacity(std::size_t capacity);

class SampleBuffer {
 public:
  explicit SampleBuffer(std::size_t capacity = kDefaultCapacity);

  // A line's values at `timeMs`; its sample number follows the last one,
  // from 1 after a Clear. A channel seen for the first time has gaps in the
  // samples before.
  void Add(std::int64_t timeMs, const LineValues& values);

  std::size_t size() const { return times_.size(); }
  std::size_t capacity() const { return times_.capacity(); }
  std::size_t Channels() const { return channels_.size(); }

  // By index, 0 the oldest sample kept.
  std::int64_t TimeMs(std::size_t index) const { return times_[index]; }
  std::int64_t Number(std::size_t index) const { return numbers_[index]; }
  std::optional<double> Value(std::size_t channel, std::size_t index) const;
  // The samples [first, end) as at most two runs in memory (see
  // RingBuffer::Runs); a gap is NaN.
  std::array<std::span<const double>, 2> ValueRuns(std::size_t channel, std::size_t first,
                                                   std::size_t end) const {
    return channels_[channel].Runs(first, end);
  }
  std::array<std::span<const std::int64_t>, 2> TimeRuns(std::size_t first, std::size_t end) const {
    return times_.Runs(first, end);
  }

  // Drops every sample; the channels stay.
  void Clear();
  void SetCapacity(std::size_t capacity);

  // The memory reserved for the samples, in bytes.
  std::size_t ReservedBytes() const;

 private:
  RingBuffer<std::int64_t> times_;
  RingBuffer<std::int64_t> numbers_;
  std::vector<RingBuffer<double>> channels_;  // NaN for a gap
  std::int64_t lastNumber_ = 0;
};

}  // namespace plot
