// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The script's texts on the line and the line's bytes as text, in the
// encoding of the run: code page 1251 as the window speaks, or UTF-8.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "run/run_options.h"

namespace run {

// Whether every character of the UTF-8 text has its bytes in the encoding.
bool LineCarries(std::string_view utf8, TextEncoding encoding);

// The bytes of the UTF-8 text on the line; a character the encoding lacks
// becomes '?' (LineCarries tells it beforehand).
std::string LineText(std::string_view utf8, TextEncoding encoding);

// The line's bytes as the user reads them; in UTF-8 each byte that starts no
// character is U+FFFD.
QString ShownText(std::span<const std::uint8_t> bytes, TextEncoding encoding);

// The line's bytes as a regular expression sees them, with the byte offset
// each of the text's UTF-16 units ends at, so a match's end is a byte count.
struct MatchedText {
  QString text;
  std::vector<std::size_t> byteEnds;
};
MatchedText TextForMatching(std::span<const std::uint8_t> bytes, TextEncoding encoding);

}  // namespace run
