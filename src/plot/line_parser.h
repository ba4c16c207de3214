// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One received line to the values of its channels, in the format of the
// common serial plotter:
//  - values separated by blanks, tabs or commas, one channel per position;
//  - `label:value` pairs, one channel per label;
//  - a line of names only, before any line with a number, names the
//    positional channels;
//  - a number is an integer or decimal with an optional sign and exponent;
//    any other token is a gap in its channel; a line without a single number
//    gives no values at all.
// Channels are numbered in the order they first appear, at most kMaxChannels;
// values of channels past that are dropped.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plot {

inline constexpr std::size_t kMaxChannels = 32;

// One value per channel known after the line, by channel number; a gap is
// nullopt. Every value is finite.
using LineValues = std::vector<std::optional<double>>;

// The number a whole token spells, when it is one and finite.
std::optional<double> ParseNumber(std::string_view token);

class LineParser {
 public:
  // The values of the line, or nullopt when the line has no number.
  std::optional<LineValues> Parse(std::string_view line);

  // The channels' names by channel number: the label, the name a names line
  // gave the position, or the position counted from 1.
  const std::vector<std::string>& Names() const { return names_; }

  // Whether values were ever dropped for the channel limit.
  bool Overflowed() const { return overflowed_; }

 private:
  std::optional<std::size_t> Channel(const std::string& key, std::string_view name);

  std::vector<std::string> keys_;  // "#3" for the third position, "=label" for a label
  std::vector<std::string> names_;
  std::vector<std::string> positionNames_;
  bool sawNumber_ = false;
  bool overflowed_ = false;
};

}  // namespace plot
