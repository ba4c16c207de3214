// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/port_listing.h"

#include <array>
#include <cstdio>

namespace serial {

// Puts the description first, then the identifiers; ten bytes hold two groups of four digits, the
// colon and the terminator, as a 16-bit value needs no more.
std::string PortTooltip(std::string_view description, std::optional<std::uint16_t> vendorId,
                        std::optional<std::uint16_t> productId) {
  std::string tooltip(description);
  if (vendorId && productId) {
    std::array<char, 10> ids{};
    std::snprintf(ids.data(), ids.size(), "%04x:%04x", unsigned{*vendorId}, unsigned{*productId});
    if (!tooltip.empty()) tooltip += ' ';
    tooltip += ids.data();
  }
  return tooltip;
}

}  // namespace serial
