// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Received bytes all the way to plotted samples: the lines they make, the
// values of those lines, kept in the sample buffer. The plot window and
// serival-run both read received bytes through it.
#include <cstdint>
#include <span>

#include "plot/line_parser.h"
#include "plot/line_splitter.h"
#include "plot/sample_buffer.h"

namespace plot {

class PlotFeed {
 public:
  explicit PlotFeed(std::size_t capacity = kDefaultCapacity) : samples_(capacity) {}

  // Bytes received at `timeMs`; returns how many samples they added.
  std::size_t Feed(std::span<const std::uint8_t> bytes, std::int64_t timeMs);

  const SampleBuffer& Samples() const { return samples_; }
  SampleBuffer& Samples() { return samples_; }
  const LineParser& Parser() const { return parser_; }

 private:
  LineSplitter splitter_;
  LineParser parser_;
  SampleBuffer samples_;
};

}  // namespace plot
