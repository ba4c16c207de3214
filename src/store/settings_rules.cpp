#include "store/settings_rules.h"

#include <charconv>

std::int32_t StoredPeriod(std::string_view text) {
  if (text.empty()) return kDefaultPeriod;
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || stop != end) return kDefaultPeriod;
  return value;
}
