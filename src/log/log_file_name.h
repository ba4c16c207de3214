// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The log file's name and the bytes one log line takes in it.
#include <string>
#include <string_view>

#include "core/clock.h"

namespace logs {

// "LOG_" + year, month, day, hour, minute and second in decimal without
// leading zeros, separated by single blanks, + ".txt":
// 7 March 2024, 09:05:02 gives "LOG_2024 3 7 9 5 2.txt".
// The name of the `copy`th file started in the same second (another copy of
// the program logging into the same folder) carries its number before the
// extension: "LOG_2024 3 7 9 5 2 (2).txt".
std::string LogFileNameFor(const LocalTime& time, int copy = 1);

// The line's code-page-1251 bytes as they are, followed by CR LF. Line breaks
// inside the line stay, so such a line spans several lines of the file.
std::string LogFileLine(std::string_view line);

}  // namespace logs
