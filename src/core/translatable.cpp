// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/translatable.h"

#include <vector>

// Supplies the look-up that keeps the source text, and fills numbered places in a text in a single
// pass.
std::string SourceText(const char* /*context*/, const char* source) { return source; }

std::string FillText(std::string_view text, std::initializer_list<std::string_view> parts) {
  const std::vector<std::string_view> numbered(parts);
  std::string filled;
  filled.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      const auto index = static_cast<std::size_t>(text[i + 1] - '1');
      // A number without a part stays as written: "%3" with two parts remains "%3". Only one digit
      // is read, so "%10" is part 1 followed by "0".
      if (index < numbered.size()) {
        filled += numbered[index];
        ++i;
        continue;
      }
    }
    filled += text[i];
  }
  return filled;
}
