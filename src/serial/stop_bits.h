// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Stop bits on a POSIX terminal, where one flag (CSTOPB) sets them: two stop
// bits, or one and a half with 5-bit characters, as the 8250 UART and USB
// adapters such as the PL2303 implement it.
#include <cstdint>
#include <optional>

#include "serial/line_settings.h"

namespace serial {

// Whether the stop-bit flag is set for the settings, or nothing when they
// cannot be had: 2 stop bits with 5 data bits (the flag would give 1.5),
// 1.5 with 6 to 8 data bits, or data bits outside 5..8. Windows refuses the
// same combinations.
std::optional<bool> StopBitsFlag(std::int32_t dataBits, StopBits stopBits);

}  // namespace serial
