#pragma once
// Conversions between the controls' values and the settings record's fields
// where the record and the controls do not simply agree.
#include <cstdint>
#include <string_view>

// The period the record stores for the text of the period box: the text as a
// decimal whole number; 1000 when it is empty or is not a whole number that
// fits the field.
std::int32_t StoredPeriod(std::string_view text);
inline constexpr std::int32_t kDefaultPeriod = 1000;

// The low byte of a box's item index: no selection (-1) is stored as 255.
constexpr std::uint8_t StoredItemIndex(int itemIndex) {
  return static_cast<std::uint8_t>(itemIndex & 0xFF);
}

// The macro list a stored list number names; a number outside 1..100 (the
// all-zero record of a first start holds 0) names list 1.
constexpr std::int32_t RestoredList(std::int32_t stored) {
  return stored >= 1 && stored <= 100 ? stored : 1;
}
