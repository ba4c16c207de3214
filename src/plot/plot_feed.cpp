// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/plot_feed.h"

namespace plot {

// Each finished line is parsed and stored before the next one is cut; all samples of one call
// share timeMs.
std::size_t PlotFeed::Feed(std::span<const std::uint8_t> bytes, std::int64_t timeMs) {
  std::size_t added = 0;
  splitter_.Feed(bytes, [&](std::string_view line) {
    if (const auto values = parser_.Parse(line)) {
      samples_.Add(timeMs, *values);
      ++added;
    }
  });
  return added;
}

}  // namespace plot
