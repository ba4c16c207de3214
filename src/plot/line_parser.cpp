// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/line_parser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <utility>

namespace plot {

namespace {

// Turns a line into channel values in two passes: the first cuts it into tokens and reads their
// numbers, the second assigns each token a channel, adding new ones as they appear. The known
// channels, the position names and whether a number has been seen carry over from line to line, so
// the result depends on the lines parsed before.
bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A run of separators counts as one, so "1,,2" gives two tokens and not a gap between them. The
// tokens are views into the line and last only as long as its text.
std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> tokens;
  std::size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && IsSeparator(line[pos])) ++pos;
    const std::size_t start = pos;
    while (pos < line.size() && !IsSeparator(line[pos])) ++pos;
    if (pos > start) tokens.push_back(line.substr(start, pos - start));
  }
  return tokens;
}

// Sign, digits with an optional point (at least one digit on either side),
// then an optional exponent: nothing else, so "inf", "nan" and "0x1p3"
// are no numbers here, as they are none to the device's printf.
bool SpellsNumber(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  // Counts digits on both sides of the point together, so "5." and ".5" pass while "." and "-"
  // fail.
  std::size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++exponentDigits;
    // An exponent mark needs digits after it: "1e" and "1e+" are no numbers.
    if (exponentDigits == 0) return false;
  }
  return i == s.size();
}

struct Token {
  std::string_view label;  // empty for a positional value
  bool labelled = false;
  std::optional<double> value;
};

}  // namespace

// SpellsNumber guarantees a digit, so the token is not empty when its first character is read. A
// well-formed number outside the range of a double, such as "1e999", fails in from_chars and
// becomes nullopt.
std::optional<double> ParseNumber(std::string_view token) {
  if (!SpellsNumber(token)) return std::nullopt;
  // from_chars takes no plus sign.
  if (token.front() == '+') token.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (error != std::errc() || end != token.data() + token.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<LineValues> LineParser::Parse(std::string_view line) {
  std::vector<Token> tokens;
  bool anyNumber = false;
  bool anyLabel = false;
  for (const std::string_view text : Tokens(line)) {
    Token token;
    std::string_view valueText = text;
    // The first colon splits the token: "a:b:1" has the label "a" and the text "b:1", which is a
    // gap.
    if (const std::size_t colon = text.find(':'); colon != std::string_view::npos) {
      token.labelled = true;
      token.label = text.substr(0, colon);
      valueText = text.substr(colon + 1);
      anyLabel = true;
    }
    token.value = ParseNumber(valueText);
    anyNumber = anyNumber || token.value.has_value();
    tokens.push_back(token);
  }
  if (!anyNumber) {
    // A later names line replaces the earlier names as long as no number has been seen. A label
    // anywhere in the line keeps it from being a names line.
    if (!sawNumber_ && !anyLabel && !tokens.empty()) {
      positionNames_.clear();
      for (const std::string_view text : Tokens(line)) {
        if (positionNames_.size() == kMaxChannels) break;
        positionNames_.emplace_back(text);
      }
    }
    return std::nullopt;
  }
  sawNumber_ = true;

  std::vector<std::pair<std::size_t, std::optional<double>>> found;
  std::size_t position = 0;
  for (const Token& token : tokens) {
    std::optional<std::size_t> channel;
    if (token.labelled) {
      // The prefixes keep the two kinds of key apart: the label "#0" becomes "=#0" and cannot meet
      // the first position's "#0".
      channel = Channel("=" + std::string(token.label), token.label);
    } else {
      const std::string name = position < positionNames_.size()
                                   ? positionNames_[position]
                                   : std::to_string(position + 1);
      channel = Channel("#" + std::to_string(position), name);
      // Only unlabelled tokens advance the position, gaps among them: in "1 t:5 x 2" the 2 belongs
      // to the third position.
      ++position;
    }
    if (channel) found.emplace_back(*channel, token.value);
  }
  // Sized only after every Channel call, as those may add keys; each index in found then fits.
  LineValues values(keys_.size());
  // A label twice in a line: its last number counts.
  for (const auto& [channel, value] : found) {
    // A gap does not erase an earlier number: "t:1 t:x" keeps 1.
    if (value) values[channel] = value;
  }
  // Numbers only past the channel limit leave nothing to plot.
  if (std::none_of(values.begin(), values.end(), [](const auto& v) { return v.has_value(); })) {
    return std::nullopt;
  }
  return values;
}

// Gives the index of the key, adding it with its name when new. The name is stored only then, and
// keys_ and names_ grow together so that one index serves both. Known keys are looked up before
// the limit is checked, so existing channels go on working when the table is full.
std::optional<std::size_t> LineParser::Channel(const std::string& key, std::string_view name) {
  const auto known = std::find(keys_.begin(), keys_.end(), key);
  if (known != keys_.end()) return static_cast<std::size_t>(std::distance(keys_.begin(), known));
  if (keys_.size() == kMaxChannels) {
    overflowed_ = true;
    return std::nullopt;
  }
  keys_.push_back(key);
  names_.emplace_back(name);
  return keys_.size() - 1;
}

}  // namespace plot
