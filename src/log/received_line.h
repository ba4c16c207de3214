// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text of a received packet as the log shows it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/data_mode.h"

namespace logs {

// ASCII: CR becomes CR LF, LF is dropped, 0 becomes "<NULL>", every other
// byte stands for itself. HEX: two upper-case digits and a blank per byte.
std::string RxToLogText(std::span<const std::uint8_t> bytes, DataMode mode);

// The finished log line of a received packet: the time prefix (empty when the
// time is not shown) in front of RxToLogText, less the trailing blank in HEX
// and the LF of a final CR LF in ASCII; every received character stays. A
// packet whose text is empty (only line feeds) gives no line at all.
std::optional<std::string> ReceivedLine(std::span<const std::uint8_t> bytes, DataMode mode,
                                        std::string_view timePrefix = {});

// Whether ReceivedLine gives a line for the packet, without making it.
bool MakesLogLine(std::span<const std::uint8_t> bytes, DataMode mode);

}  // namespace logs
