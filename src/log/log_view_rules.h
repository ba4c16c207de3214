#pragma once
// Rules of the log's view controls: the colour schemes that "Colors" cycles
// through and the range of the log font size.
#include <cstdint>

#include "core/color_value.h"

namespace logs {

struct ColorScheme {
  ColorValue back;
  ColorValue text;
};

inline constexpr int kColorSchemeCount = 6;

// The scheme that follows the one numbered `tag` (0..5, 5 wraps to 0). A tag
// outside 0..5 counts as 0.
int NextColorScheme(int tag);
// Colours of scheme 0..5; a number outside counts as 0.
ColorScheme ColorSchemeFor(int tag);

inline constexpr std::int32_t kMinLogFontSize = 2;
inline constexpr std::int32_t kMaxLogFontSize = 100;

constexpr bool IsLogFontSize(std::int32_t size) {
  return size >= kMinLogFontSize && size <= kMaxLogFontSize;
}

// One step of the font-size arrows: up adds 1 while the size is below the
// largest, down subtracts 1 while it is above the smallest.
std::int32_t StepLogFontSize(std::int32_t size, bool up);

}  // namespace logs
