// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/stop_bits.h"

namespace serial {

// Once the range is checked, fiveBits alone separates the cases: 8 data bits with Two give true, 5
// with OneAndHalf too, and One gives false.
std::optional<bool> StopBitsFlag(std::int32_t dataBits, StopBits stopBits) {
  if (dataBits < 5 || dataBits > 8) return std::nullopt;
  const bool fiveBits = dataBits == 5;
  switch (stopBits) {
    case StopBits::One: return false;
    case StopBits::OneAndHalf: return fiveBits ? std::optional<bool>(true) : std::nullopt;
    case StopBits::Two: return fiveBits ? std::nullopt : std::optional<bool>(true);
  }
  return std::nullopt;
}

}  // namespace serial
