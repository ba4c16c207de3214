// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/screen_lines.h"

#include <cstddef>

namespace logs {

std::vector<std::string_view> SplitScreenLines(std::string_view line) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    lines.push_back(line.substr(start, i - start));
    // CR LF is one line end, not two.
    i += (c == '\r' && i + 1 < line.size() && line[i + 1] == '\n') ? 2 : 1;
    start = i;
  }
  // Text after the last line end, or the whole line when it has none (even
  // when empty); nothing when the line ends with a line end.
  if (start < line.size() || lines.empty()) lines.push_back(line.substr(start));
  return lines;
}

}  // namespace logs
