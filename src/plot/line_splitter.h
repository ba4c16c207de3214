// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Received bytes cut into lines at CR, LF or CR LF, whatever packets they
// came in: a line that arrives in two packets is one line, and the LF of a
// CR LF split between two packets ends no second, empty line.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace plot {

// A device that never sends a line break must not grow memory: a line longer
// than this is dropped whole, up to its next break.
inline constexpr std::size_t kMaxLineLength = 4096;

class LineSplitter {
 public:
  using LineSink = std::function<void(std::string_view line)>;

  // Hands every line the bytes finish to `sink`, without its line break.
  // Empty lines are handed on too; the parser skips them.
  void Feed(std::span<const std::uint8_t> bytes, const LineSink& sink);

  // How many lines were dropped for their length.
  std::size_t DroppedLines() const { return dropped_; }

 private:
  std::string pending_;
  bool afterCr_ = false;
  bool overlong_ = false;
  std::size_t dropped_ = 0;
};

}  // namespace plot
