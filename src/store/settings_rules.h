// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Conversions between the controls' values and the settings record's fields
// where the record and the controls do not simply agree.
#include <cstdint>
#include <string>
#include <string_view>

namespace store {

class TConfigTerminal;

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

// Whether a stored colour pair is put into the controls: text in its
// background's colour cannot be read (the zeros of a record written at a
// first start would make the command line black on black), so such a pair
// leaves the controls their design colours, which the next close stores.
constexpr bool ReadableColors(std::uint32_t back, std::uint32_t text) { return back != text; }

// Port names that the record's port field cannot hold whole (USB10, rfcomm0,
// /dev/serial/by-id/...) are kept whole beside the record.
// Whether `name` comes back whole from the port field alone.
bool PortFitsRecord(std::string_view name);
// The port name start-up gives the port box: the name kept beside the record
// when the record's port field still holds what that name stored there;
// otherwise the record was written by someone else (another copy of the
// program, an older one) and its own name wins.
std::string RestoredPortName(const TConfigTerminal& record, std::string_view kept);
// Older versions kept the name in a file of its own, one line of text: the
// name and a line end. Reading takes the first line, without its end.
std::string KeptPortFromFile(std::string_view text);

}  // namespace store
