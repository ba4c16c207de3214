// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/sample_buffer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plot {

namespace {
// Holds samples as parallel ring buffers for times, numbers and each channel. They are pushed,
// cleared and resized together, so one index means the same sample in all of them. Gaps are stored
// as NaN and come out of Value as nullopt.
constexpr double kGap = std::numeric_limits<double>::quiet_NaN();
}  // namespace

std::size_t ClampCapacity(std::size_t capacity) {
  return std::clamp(capacity, kMinCapacity, kMaxCapacity);
}

SampleBuffer::SampleBuffer(std::size_t capacity)
    : times_(ClampCapacity(capacity)), numbers_(ClampCapacity(capacity)) {}

void SampleBuffer::Add(std::int64_t timeMs, const LineValues& values) {
  // Runs before times_.Push, while size() still counts only the older samples: with 5 samples
  // held, a new channel starts with 5 gaps and then lines up with the others.
  while (channels_.size() < values.size()) {
    RingBuffer<double> channel(capacity());
    for (std::size_t i = 0; i < size(); ++i) channel.Push(kGap);
    channels_.push_back(std::move(channel));
  }
  times_.Push(timeMs);
  numbers_.Push(++lastNumber_);
  for (std::size_t c = 0; c < channels_.size(); ++c) {
    // Every channel gets an entry, even one the line does not reach, or its indexes would fall
    // behind.
    channels_[c].Push(c < values.size() && values[c] ? *values[c] : kGap);
  }
}

std::optional<double> SampleBuffer::Value(std::size_t channel, std::size_t index) const {
  const double value = channels_[channel][index];
  if (std::isnan(value)) return std::nullopt;
  return value;
}

void SampleBuffer::Clear() {
  times_.Clear();
  numbers_.Clear();
  for (auto& channel : channels_) channel.Clear();
  // The next Add increments first, so numbering restarts at 1.
  lastNumber_ = 0;
}

void SampleBuffer::SetCapacity(std::size_t capacity) {
  // Clamped once here, so all rings get the same capacity.
  capacity = ClampCapacity(capacity);
  times_.SetCapacity(capacity);
  numbers_.SetCapacity(capacity);
  for (auto& channel : channels_) channel.SetCapacity(capacity);
}

std::size_t SampleBuffer::ReservedBytes() const {
  std::size_t bytes = (times_.reserved() + numbers_.reserved()) * sizeof(std::int64_t);
  for (const auto& channel : channels_) bytes += channel.reserved() * sizeof(double);
  return bytes;
}

}  // namespace plot
