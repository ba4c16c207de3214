#include "log/log_view_rules.h"

#include <array>

namespace logs {
namespace {

constexpr std::array<ColorScheme, kColorSchemeCount> kSchemes{{
    {color::kWindow, color::kWindowText},
    {color::kInactiveBorder, color::kWindowText},
    {color::kMenuBar, color::kWindowText},
    {color::kAqua, color::kWindowText},
    {color::kBlack, color::kLime},
    {color::kRed, color::kBlue},
}};

int Normalised(int tag) { return tag >= 0 && tag < kColorSchemeCount ? tag : 0; }

}  // namespace

int NextColorScheme(int tag) { return (Normalised(tag) + 1) % kColorSchemeCount; }

ColorScheme ColorSchemeFor(int tag) { return kSchemes[static_cast<std::size_t>(Normalised(tag))]; }

std::int32_t StepLogFontSize(std::int32_t size, bool up) {
  if (up) return size < kMaxLogFontSize ? size + 1 : size;
  return size > kMinLogFontSize ? size - 1 : size;
}

}  // namespace logs
