// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Rules of the log's view controls: the state they show, the colour schemes
// that "Colors" cycles through and the range of the log font size.
#include <cstdint>

#include "core/color_value.h"

namespace logs {

// The log file as "Start Log" shows and steps it: one file a run, made at
// the first start, then paused and resumed.
enum class LogFileState : std::uint8_t {
  NotStarted,  // no file made in this run: "Start Log"
  Writing,     // every shown line is copied to the file: "Pause Log"
  Paused,      // the file is made, no line is copied: "Go Log"
};

// The colour schemes "Colors" cycles through, in their order; the window
// starts with the first, whatever colours the settings restored.
enum class ColorSchemeId : std::uint8_t { Window, InactiveBorder, MenuBar, Aqua, BlackLime, RedBlue };

inline constexpr int kColorSchemeCount = 6;

// What the log's view controls show.
struct LogViewState {
  LogFileState File = LogFileState::NotStarted;
  bool Frozen = false;   // the frozen copy is shown instead of the live log: ">"
  bool LogOnly = false;  // the lower panels are hidden: "D"
  ColorSchemeId Colors = ColorSchemeId::Window;  // the scheme applied last
};

struct ColorScheme {
  ColorValue back;
  ColorValue text;
};

// The scheme after `scheme`; the last is followed by the first.
ColorSchemeId NextColorScheme(ColorSchemeId scheme);
ColorScheme ColorSchemeFor(ColorSchemeId scheme);

inline constexpr std::int32_t kMinLogFontSize = 2;
inline constexpr std::int32_t kMaxLogFontSize = 100;

constexpr bool IsLogFontSize(std::int32_t size) {
  return size >= kMinLogFontSize && size <= kMaxLogFontSize;
}

// One step of the font-size arrows: up adds 1 while the size is below the
// largest, down subtracts 1 while it is above the smallest.
std::int32_t StepLogFontSize(std::int32_t size, bool up);

}  // namespace logs
