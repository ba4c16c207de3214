#pragma once
// Captions of the statistics labels beside the log.
#include <string>

#include "log/log_statistics.h"

std::string SendCountText(const LogStatistics& stats);  // "Send: N"
std::string ReadCountText(const LogStatistics& stats);  // "Read: N"
// "MIN_T_W:  N" / "MAX_T_W: N" (the MIN caption has two blanks), or "NA" in
// place of N while no gap has been measured since start or the last reset.
std::string MinGapText(const LogStatistics& stats);
std::string MaxGapText(const LogStatistics& stats);
std::string ByteTotalsText(const LogStatistics& stats);  // "TX: N RX: N"
