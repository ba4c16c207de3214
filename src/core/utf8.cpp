// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/utf8.h"

// Decodes and checks UTF-8 from the front of a text. The lead byte sets the length, each further
// byte adds six bits, and the finished code is checked for range; IsUtf8 repeats this until
// nothing is left.
std::optional<Utf8Char> FirstUtf8Char(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return Utf8Char{lead, 1};
  std::size_t length = 0;
  char32_t code = 0;
  // 0xC0 and 0xC1 are left out: they could only begin overlong forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return std::nullopt;
  }
  if (text.size() < length) return std::nullopt;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[k]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    // E2 82 AC grows from 0x2 to 0x82 to 0x20AC.
    code = (code << 6) | (next & 0x3Fu);
  }
  if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
      (length == 4 && (code < 0x10000 || code > 0x10FFFF))) {
    return std::nullopt;
  }
  return Utf8Char{code, length};
}

bool IsUtf8(std::string_view text) {
  while (!text.empty()) {
    const std::optional<Utf8Char> next = FirstUtf8Char(text);
    if (!next) return false;
    // The length is at least 1, so the loop ends.
    text.remove_prefix(next->length);
  }
  return true;
}
