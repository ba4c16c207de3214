// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The time prefix of a log line: " [ hh:mm:ss:zzz > ] " for a sent packet,
// " [ hh:mm:ss:zzz < ] " for a received one.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/clock.h"

namespace logs {

enum class LogDirection : std::uint8_t { Sent, Received };

// " [ " (3) + "hh:mm:ss:zzz" (12) + " > ] " (5).
inline constexpr std::size_t kLogTimeMarkLength = 20;

std::string LogTimeMark(LogDirection direction, const LocalTime& time);

}  // namespace logs
