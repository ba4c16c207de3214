// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/log_view_rules.h"

#include <array>

namespace logs {
namespace {

// Indexed by ColorSchemeId, so the rows must stay in the order of its enumerators: BlackLime is 4,
// the fifth row.
constexpr std::array<ColorScheme, kColorSchemeCount> kSchemes{{
    {color::kWindow, color::kWindowText},
    {color::kInactiveBorder, color::kWindowText},
    {color::kMenuBar, color::kWindowText},
    {color::kAqua, color::kWindowText},
    {color::kBlack, color::kLime},
    {color::kRed, color::kBlue},
}};

// A value no scheme has counts as the first.
std::size_t Index(ColorSchemeId scheme) {
  const auto index = static_cast<std::size_t>(scheme);
  return index < kSchemes.size() ? index : 0;
}

}  // namespace

ColorSchemeId NextColorScheme(ColorSchemeId scheme) {
  // From RedBlue, (5 + 1) % 6 = 0 leads back to Window; an unknown value counts as 0 and so steps
  // to InactiveBorder.
  return static_cast<ColorSchemeId>((Index(scheme) + 1) % kSchemes.size());
}

ColorScheme ColorSchemeFor(ColorSchemeId scheme) { return kSchemes[Index(scheme)]; }

std::int32_t StepLogFontSize(std::int32_t size, bool up) {
  // A size already out of range is not clamped: 150 stays 150 going up and becomes 149 going down.
  if (up) return size < kMaxLogFontSize ? size + 1 : size;
  return size > kMinLogFontSize ? size - 1 : size;
}

}  // namespace logs
