#include "serial/connection_rules.h"

#include <limits>

namespace serial {

namespace {

constexpr std::string_view kBlanks = " \t";

}  // namespace

std::optional<std::int32_t> SettingNumber(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  }
  if (value == 0) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<StopBits> StopBitsOfItem(int index) {
  switch (index) {
    case 0: return StopBits::One;
    case 1: return StopBits::OneAndHalf;
    case 2: return StopBits::Two;
    default: return std::nullopt;
  }
}

WatchAction DecideWatchAction(bool probeSucceeded, bool userWantsConnection) {
  if (!userWantsConnection) return WatchAction::ShowIdle;
  return probeSucceeded ? WatchAction::KeepConnected : WatchAction::Reopen;
}

}  // namespace serial
