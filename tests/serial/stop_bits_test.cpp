// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "serial/stop_bits.h"

namespace {

using serial::StopBits;

// The optional keeps a refused pairing (nullopt) apart from a cleared flag (false): 5 bits with
// two stop bits give nullopt, 5 with one and a half give true. The counts 4 and 9 lie just outside
// the accepted range, so even one stop bit is refused.
TEST(StopBitsFlag, SetsTheFlagForTwoOrForOneAndAHalfWithFiveBits) {
  struct Case {
    std::int32_t dataBits;
    StopBits stopBits;
    std::optional<bool> flag;
  } const cases[] = {
      {5, StopBits::One, false},         {8, StopBits::One, false},
      {5, StopBits::OneAndHalf, true},   {6, StopBits::OneAndHalf, std::nullopt},
      {8, StopBits::OneAndHalf, std::nullopt},
      {5, StopBits::Two, std::nullopt},  {6, StopBits::Two, true},
      {7, StopBits::Two, true},          {8, StopBits::Two, true},
      {4, StopBits::One, std::nullopt},  {9, StopBits::One, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(serial::StopBitsFlag(c.dataBits, c.stopBits), c.flag)
        << c.dataBits << " bits, stop code " << static_cast<int>(c.stopBits);
  }
}

}  // namespace
