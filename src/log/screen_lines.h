// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How one log line is laid out in the log window: CR LF, a lone CR and a lone
// LF each end a screen line. The log line itself ends the last screen line, so
// a final line break adds no empty line after it ("OK\r" is one line), while
// an empty log line is still one (empty) screen line.
#include <string_view>
#include <vector>

namespace logs {

std::vector<std::string_view> SplitScreenLines(std::string_view line);

}  // namespace logs
