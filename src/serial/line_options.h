// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's choices for the line beyond the port boxes: parity, flow
// control, the DTR and RTS outputs and the length of a break. They are kept
// in the [Line] group of Serival.ini as text, one key each; a value that is
// missing, unknown or damaged gives that key's default and leaves the others
// as read.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "serial/line_settings.h"

namespace serial {

inline constexpr std::int32_t kDefaultBreakMs = 250;
inline constexpr std::int32_t kMinBreakMs = 1;
inline constexpr std::int32_t kMaxBreakMs = 10000;

// The defaults are the design's line: no parity, no flow control, DTR and RTS
// off, so a user who never changes them sees the terminal as it always was.
struct LineOptions {
  Parity parity = Parity::None;
  FlowControl flowControl = FlowControl::None;
  bool dtr = false;
  bool rts = false;
  std::int32_t breakMs = kDefaultBreakMs;

  friend bool operator==(const LineOptions&, const LineOptions&) = default;
};

// The line settings of the port boxes with the options' parity and flow
// control.
constexpr LineSettings WithOptions(LineSettings settings, const LineOptions& options) {
  settings.parity = options.parity;
  settings.flowControl = options.flowControl;
  return settings;
}

// Keys of the [Line] group.
inline constexpr std::string_view kParityKey = "Parity";
inline constexpr std::string_view kFlowControlKey = "FlowControl";
inline constexpr std::string_view kDtrKey = "DTR";
inline constexpr std::string_view kRtsKey = "RTS";
inline constexpr std::string_view kBreakMsKey = "BreakMs";

// Every choice in the order a list shows them, with its text in the file.
inline constexpr std::array<std::pair<Parity, std::string_view>, 5> kParityTexts = {{
    {Parity::None, "none"},
    {Parity::Even, "even"},
    {Parity::Odd, "odd"},
    {Parity::Mark, "mark"},
    {Parity::Space, "space"},
}};
inline constexpr std::array<std::pair<FlowControl, std::string_view>, 3> kFlowControlTexts = {{
    {FlowControl::None, "none"},
    {FlowControl::RtsCts, "rtscts"},
    {FlowControl::XonXoff, "xonxoff"},
}};

std::string_view ParityText(Parity parity);
std::string_view FlowControlText(FlowControl flow);
// The texts are read without regard to letter case, as a user editing the
// file by hand may write them; anything else gives nothing.
std::optional<Parity> ParityFromText(std::string_view text);
std::optional<FlowControl> FlowControlFromText(std::string_view text);
// "true"/"false" (also "1"/"0").
std::optional<bool> FlagFromText(std::string_view text);
// A whole number of milliseconds in kMinBreakMs..kMaxBreakMs.
std::optional<std::int32_t> BreakMsFromText(std::string_view text);

// The [Line] group's values by key, as the file holds them.
using LineOptionTexts = std::map<std::string, std::string, std::less<>>;

// The options the texts give, each key on its own: a key that is missing or
// whose text is not one of its values keeps its default.
LineOptions ReadLineOptions(const LineOptionTexts& texts);
// The texts that store the options, every key.
LineOptionTexts LineOptionsTexts(const LineOptions& options);

}  // namespace serial
