// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One entry of the port box from what the system tells about a device.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace serial {

// The tooltip of a port: the device's description and its USB identifiers as
// "VID:PID" in four hexadecimal digits each ("0403:6001"), joined by a blank;
// either part is left out when the system does not know it (the identifiers
// only come as a pair), so a port the system knows nothing about has none.
std::string PortTooltip(std::string_view description, std::optional<std::uint16_t> vendorId,
                        std::optional<std::uint16_t> productId);

}  // namespace serial
