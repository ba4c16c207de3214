// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading UTF-8 one character at a time, for the texts that must be checked
// or cleaned character by character (script lines, XML reports).
#include <cstddef>
#include <optional>
#include <string_view>

struct Utf8Char {
  char32_t code = 0;
  std::size_t length = 0;  // bytes, 1..4
};

// The character at the start of `text`; nothing when `text` is empty or its
// first bytes are no well-formed UTF-8 (a stray continuation byte, an
// overlong form, a surrogate, a code above U+10FFFF, a cut sequence).
std::optional<Utf8Char> FirstUtf8Char(std::string_view text);

// Whether all of `text` is well-formed UTF-8.
bool IsUtf8(std::string_view text);
