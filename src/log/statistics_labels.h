// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Captions of the statistics labels beside the log.
#include <string>
#include <vector>

#include "log/log_statistics.h"

namespace logs {

std::string SendCountText(const LogStatistics& stats);  // "Send: N"
std::string ReadCountText(const LogStatistics& stats);  // "Read: N"
// "MIN_T_W:  N" / "MAX_T_W: N" (the MIN caption has two blanks), or "NA" in
// place of N while no gap has been measured since start or the last reset.
std::string MinGapText(const LogStatistics& stats);
std::string MaxGapText(const LogStatistics& stats);
std::string ByteTotalsText(const LogStatistics& stats);  // "TX: N RX: N"

// The texts of the four labels at their widest: counters at either end of
// their range, gaps of nine digits (a week has fewer than 10^9 milliseconds).
std::vector<std::string> WidestStatisticsTexts();
// The byte totals at the widest they reach in practice: 17 digits each
// (10^17 bytes take centuries at any baud rate).
std::string WidestByteTotalsText();

}  // namespace logs
