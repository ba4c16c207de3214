// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/settings_rules.h"

#include <charconv>

#include "store/config_record.h"

namespace store {

// Settles which period and which port name are used when the typed text, the record's fields and a
// separately kept name disagree.
std::int32_t StoredPeriod(std::string_view text) {
  if (text.empty()) return kDefaultPeriod;
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Trailing characters ("12a") and values too large for 32 bits give the default; "-5" parses
  // whole and is returned as -5.
  if (error != std::errc{} || stop != end) return kDefaultPeriod;
  return value;
}

bool PortFitsRecord(std::string_view name) {
  TConfigTerminal record;
  record.SetPort(name);
  return record.Port() == name;
}

std::string RestoredPortName(const TConfigTerminal& record, std::string_view kept) {
  // The kept name wins only if it is non-empty, too long for the field, and matched by what the
  // field holds.
  if (kept.empty() || PortFitsRecord(kept) || !record.PortFieldHolds(kept)) return record.Port();
  return std::string(kept);
}

std::string KeptPortFromFile(std::string_view text) {
  // Without a newline, find gives npos and substr takes the whole text.
  std::string_view line = text.substr(0, text.find('\n'));
  if (line.ends_with('\r')) line.remove_suffix(1);
  return std::string(line);
}

}  // namespace store
