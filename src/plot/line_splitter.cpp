// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/line_splitter.h"

namespace plot {

// Collects bytes in pending_ until a line break; the state carries over between calls, so packet
// borders do not matter. The view given to the sink is valid only during the call, as pending_ is
// cleared right after.
void LineSplitter::Feed(std::span<const std::uint8_t> bytes, const LineSink& sink) {
  for (const std::uint8_t byte : bytes) {
    const bool cr = byte == '\r';
    const bool lf = byte == '\n';
    if (lf && afterCr_) {
      afterCr_ = false;
      continue;
    }
    afterCr_ = cr;
    if (cr || lf) {
      if (!overlong_) sink(pending_);
      pending_.clear();
      overlong_ = false;
      continue;
    }
    if (overlong_) continue;
    // A line of exactly 4096 bytes still passes; the next byte drops it, counted once.
    if (pending_.size() == kMaxLineLength) {
      overlong_ = true;
      ++dropped_;
      pending_.clear();
      pending_.shrink_to_fit();
      continue;
    }
    pending_.push_back(static_cast<char>(byte));
  }
}

}  // namespace plot
