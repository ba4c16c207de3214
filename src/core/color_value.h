// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colour values as the settings file stores them: 0x00BBGGRR for an explicit
// colour (red in the lowest byte), 0xFF000000 + n for system colour number n.
// The numbers are those of the platform the file format was made on, so that a
// file means the same everywhere; the window layer maps them to its palette.
#include <cstdint>

using ColorValue = std::uint32_t;

namespace color {

constexpr ColorValue System(std::uint32_t number) { return 0xFF000000u + number; }
constexpr ColorValue Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<ColorValue>(r) | static_cast<ColorValue>(g) << 8 |
         static_cast<ColorValue>(b) << 16;
}
constexpr bool IsSystem(ColorValue value) { return (value & 0xFF000000u) == 0xFF000000u; }

constexpr ColorValue kWindow = System(5);          // edit and list backgrounds
constexpr ColorValue kWindowText = System(8);
constexpr ColorValue kInactiveBorder = System(11);
constexpr ColorValue kButtonFace = System(15);     // the form's own background
constexpr ColorValue kInfoBackground = System(24); // tooltip background
constexpr ColorValue kMenuBar = System(30);

constexpr ColorValue kLime = Rgb(0x00, 0xFF, 0x00);
constexpr ColorValue kYellow = Rgb(0xFF, 0xFF, 0x00);
constexpr ColorValue kAqua = Rgb(0x00, 0xFF, 0xFF);
constexpr ColorValue kBlack = Rgb(0x00, 0x00, 0x00);
constexpr ColorValue kRed = Rgb(0xFF, 0x00, 0x00);
constexpr ColorValue kBlue = Rgb(0x00, 0x00, 0xFF);
constexpr ColorValue kCream = Rgb(0xFF, 0xFB, 0xF0);

}  // namespace color
