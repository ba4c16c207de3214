// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/line_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace serial {

namespace {

bool SameLetters(std::string_view a, std::string_view b) {
  // Texts of different length are never equal, so "even " with a trailing blank does not match
  // "even". The casts are needed because std::tolower is undefined for a negative char, which
  // bytes above 0x7F can be.
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

template <typename Value, std::size_t N>
std::optional<Value> ChoiceOf(const std::array<std::pair<Value, std::string_view>, N>& choices,
                              std::string_view text) {
  for (const auto& [value, name] : choices) {
    if (SameLetters(name, text)) return value;
  }
  return std::nullopt;
}

template <typename Value, std::size_t N>
std::string_view TextOf(const std::array<std::pair<Value, std::string_view>, N>& choices,
                        Value value) {
  for (const auto& [choice, name] : choices) {
    if (choice == value) return name;
  }
  // A value missing from the table is written as its first entry, "none" in both tables, so that
  // entry has to stay first.
  return choices.front().second;
}

// The value of a key read by `parse`, or `fallback` when the key is missing
// or its text is not one of the key's values.
template <typename Parse, typename Value>
Value Read(const LineOptionTexts& texts, std::string_view key, Parse parse, Value fallback) {
  // The map's std::less<> lets a string_view key be looked up without building a std::string.
  const auto found = texts.find(key);
  if (found == texts.end()) return fallback;
  return parse(found->second).value_or(fallback);
}

}  // namespace

std::string_view ParityText(Parity parity) { return TextOf(kParityTexts, parity); }

std::string_view FlowControlText(FlowControl flow) { return TextOf(kFlowControlTexts, flow); }

std::optional<Parity> ParityFromText(std::string_view text) {
  return ChoiceOf(kParityTexts, text);
}

std::optional<FlowControl> FlowControlFromText(std::string_view text) {
  return ChoiceOf(kFlowControlTexts, text);
}

std::optional<bool> FlagFromText(std::string_view text) {
  if (SameLetters(text, "true") || text == "1") return true;
  if (SameLetters(text, "false") || text == "0") return false;
  return std::nullopt;
}

std::optional<std::int32_t> BreakMsFromText(std::string_view text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that does not fit, so "250ms" gives 250 with `stop` at
  // the "m" and is refused here. A number too large for 32 bits sets `error`; a leading blank or
  // "+" is refused too.
  if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
  // from_chars accepts a minus sign, so "-5" gets this far and is turned away with "0" and
  // "10001".
  if (value < kMinBreakMs || value > kMaxBreakMs) return std::nullopt;
  return value;
}

LineOptions ReadLineOptions(const LineOptionTexts& texts) {
  // The fallbacks come from the struct's own initialisers, so a default is changed there alone.
  // With Parity "ODD" and BreakMs "abc" the result has odd parity and a break of 250 ms.
  const LineOptions defaults;
  return LineOptions{
      .parity = Read(texts, kParityKey, ParityFromText, defaults.parity),
      .flowControl = Read(texts, kFlowControlKey, FlowControlFromText, defaults.flowControl),
      .dtr = Read(texts, kDtrKey, FlagFromText, defaults.dtr),
      .rts = Read(texts, kRtsKey, FlagFromText, defaults.rts),
      .breakMs = Read(texts, kBreakMsKey, BreakMsFromText, defaults.breakMs),
  };
}

LineOptionTexts LineOptionsTexts(const LineOptions& options) {
  // ReadLineOptions gives equal options back from these texts as long as breakMs is within
  // kMinBreakMs..kMaxBreakMs; the range is tested on reading, not here.
  return LineOptionTexts{
      {std::string(kParityKey), std::string(ParityText(options.parity))},
      {std::string(kFlowControlKey), std::string(FlowControlText(options.flowControl))},
      {std::string(kDtrKey), options.dtr ? "true" : "false"},
      {std::string(kRtsKey), options.rts ? "true" : "false"},
      {std::string(kBreakMsKey), std::to_string(options.breakMs)},
  };
}

}  // namespace serial
