// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/qt_line_text.h"

#include "core/qt_text_codec.h"
#include "core/utf8.h"

namespace run {

bool LineCarries(std::string_view utf8, TextEncoding encoding) {
  if (encoding == TextEncoding::Utf8) return IsUtf8(utf8);
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  // The round trip finds what code page 1251 lacks: such a character goes out as '?' and comes
  // back different, while a real '?' comes back equal. Malformed UTF-8 is refused whatever the
  // round trip gives.
  return IsUtf8(utf8) && FromCp1251(ToCp1251(text)) == text;
}

std::string LineText(std::string_view utf8, TextEncoding encoding) {
  if (encoding == TextEncoding::Utf8) return std::string(utf8);
  return ToCp1251(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

// Decoded by the same path as matching, so the user reads the very text a pattern is tried on.
QString ShownText(std::span<const std::uint8_t> bytes, TextEncoding encoding) {
  return TextForMatching(bytes, encoding).text;
}

MatchedText TextForMatching(std::span<const std::uint8_t> bytes, TextEncoding encoding) {
  const std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  MatchedText matched;
  if (encoding == TextEncoding::Cp1251) {
    // One character per byte.
    matched.text = FromCp1251(all);
    matched.byteEnds.resize(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) matched.byteEnds[i] = i + 1;
    return matched;
  }
  // The byte count is an upper bound: no character yields more UTF-16 units than it has bytes.
  matched.text.reserve(static_cast<qsizetype>(bytes.size()));
  matched.byteEnds.reserve(bytes.size());
  std::size_t at = 0;
  while (at < all.size()) {
    const std::optional<Utf8Char> next = FirstUtf8Char(all.substr(at));
    const std::size_t length = next ? next->length : 1;
    const char32_t code = next ? next->code : char32_t{QChar::ReplacementCharacter};
    const QString units = QString::fromUcs4(&code, 1);
    at += length;
    // A character above U+FFFF gives two units, both with the end of the whole character: one
    // byte, a four-byte character and one byte give ends 1, 5, 5, 6. A match can therefore never
    // consume part of a character.
    for (const QChar unit : units) {
      matched.text.append(unit);
      matched.byteEnds.push_back(at);
    }
  }
  return matched;
}

}  // namespace run
