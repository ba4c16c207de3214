// SPDX-License-Identifier: GPL-3.0-or-later
// The line options and their texts in Serival.ini.
#include <gtest/gtest.h>

#include "serial/line_options.h"

namespace {

using serial::FlowControl;
using serial::LineOptions;
using serial::LineOptionTexts;
using serial::Parity;

// Each default is spelled out here as a literal. The fallback cases further down compare with {},
// which would follow a changed default without failing.
TEST(LineOptions, DefaultsAreTheDesignsLine) {
  const LineOptions options;
  EXPECT_EQ(options.parity, Parity::None);
  EXPECT_EQ(options.flowControl, FlowControl::None);
  EXPECT_FALSE(options.dtr);
  EXPECT_FALSE(options.rts);
  EXPECT_EQ(options.breakMs, 250);
  EXPECT_EQ(serial::ReadLineOptions({}), options);
}

TEST(LineOptions, EveryValueRoundTripsThroughItsText) {
  // Between them the rows use all five parities, all three flow controls, the four DTR/RTS pairs
  // and both ends of the break range, 1 and 10000. A new enum value needs a row of its own, since
  // nothing here fails without one.
  const LineOptions cases[] = {
      {},
      {.parity = Parity::Even, .flowControl = FlowControl::RtsCts, .dtr = true, .rts = false,
       .breakMs = 1},
      {.parity = Parity::Odd, .flowControl = FlowControl::XonXoff, .dtr = false, .rts = true,
       .breakMs = 10000},
      {.parity = Parity::Mark, .flowControl = FlowControl::None, .dtr = true, .rts = true,
       .breakMs = 500},
      {.parity = Parity::Space, .flowControl = FlowControl::RtsCts, .dtr = false, .rts = false,
       .breakMs = 250},
  };
  for (const LineOptions& options : cases) {
    // A word misspelled the same way in writing and reading would still pass here, so the next
    // test pins the words themselves.
    EXPECT_EQ(serial::ReadLineOptions(serial::LineOptionsTexts(options)), options)
        << serial::ParityText(options.parity) << '/'
        << serial::FlowControlText(options.flowControl) << '/' << options.breakMs;
  }
}

TEST(LineOptions, TextsAreTheFilesWords) {
  const LineOptionTexts texts = serial::LineOptionsTexts(
      {.parity = Parity::Even, .flowControl = FlowControl::RtsCts, .dtr = true, .rts = false,
       .breakMs = 300});
  // The whole map is compared, so an extra or missing key fails as well as a wrong word.
  EXPECT_EQ(texts, (LineOptionTexts{{"Parity", "even"},
                                    {"FlowControl", "rtscts"},
                                    {"DTR", "true"},
                                    {"RTS", "false"},
                                    {"BreakMs", "300"}}));
  // The words not already covered by the map above.
  EXPECT_EQ(serial::ParityText(Parity::None), "none");
  EXPECT_EQ(serial::ParityText(Parity::Odd), "odd");
  EXPECT_EQ(serial::ParityText(Parity::Mark), "mark");
  EXPECT_EQ(serial::ParityText(Parity::Space), "space");
  EXPECT_EQ(serial::FlowControlText(FlowControl::None), "none");
  EXPECT_EQ(serial::FlowControlText(FlowControl::XonXoff), "xonxoff");
}

// A hand-edited file: letter case does not matter, anything else that is
// not one of a key's values gives that key's default and no other.
TEST(LineOptions, EachUnknownOrDamagedValueFallsBackOnItsOwn) {
  // A row gives a single key, so expected names just the field that should differ from the
  // defaults. RTS=0 expects {} because false is the default too.
  struct Case {
    const char* key;
    const char* text;
    LineOptions expected;
  } const cases[] = {
      {"Parity", "EVEN", {.parity = Parity::Even}},
      {"Parity", "Space", {.parity = Parity::Space}},
      {"Parity", "evenly", {}},
      {"Parity", "", {}},
      {"Parity", "2", {}},
      {"FlowControl", "RtsCts", {.flowControl = FlowControl::RtsCts}},
      {"FlowControl", "rts/cts", {}},
      {"FlowControl", "hardware", {}},
      {"DTR", "TRUE", {.dtr = true}},
      {"DTR", "1", {.dtr = true}},
      {"DTR", "yes", {}},
      {"RTS", "0", {}},
      {"RTS", "on", {}},
      {"BreakMs", "1", {.breakMs = 1}},
      {"BreakMs", "10000", {.breakMs = 10000}},
      {"BreakMs", "0", {}},
      {"BreakMs", "10001", {}},
      {"BreakMs", "-5", {}},
      {"BreakMs", "12ms", {}},
      {"BreakMs", "99999999999999", {}},
      {"BreakMs", "", {}},
      {"Unknown", "even", {}},
      {"parity", "even", {}},  // keys are as written
  };
  for (const Case& c : cases) {
    // Numbers out of range are not clamped: BreakMs=0 and BreakMs=10001 both give 250, not 1 or
    // 10000. The whole text must be a number, so 12ms gives 250 rather than 12.
    EXPECT_EQ(serial::ReadLineOptions({{c.key, c.text}}), c.expected)
        << c.key << '=' << c.text;
  }

  // One damaged value among good ones spoils only itself.
  LineOptionTexts texts = serial::LineOptionsTexts(
      {.parity = Parity::Odd, .flowControl = FlowControl::XonXoff, .dtr = true, .rts = true,
       .breakMs = 40});
  // Replaces the valid "xonxoff" with bytes that are not text; 0xFF is negative where char is
  // signed, which matters to code that folds letter case.
  texts["FlowControl"] = "\x01\xFF";
  // Flow control is left out of the expected value and so is None, while the break stays 40
  // instead of returning to 250.
  EXPECT_EQ(serial::ReadLineOptions(texts),
            (LineOptions{.parity = Parity::Odd, .dtr = true, .rts = true, .breakMs = 40}));
}

TEST(LineOptions, OpenSettingsTakeParityAndFlowControlFromTheOptions) {
  const serial::LineSettings boxes{
      .baudRate = 9600, .dataBits = 7, .stopBits = serial::StopBits::Two};
  // Speed, data bits and stop bits must come through from boxes unchanged. DTR is set as well, yet
  // the expected settings have no trace of it: only parity and flow control are carried over.
  const serial::LineSettings settings = serial::WithOptions(
      boxes, {.parity = Parity::Even, .flowControl = FlowControl::RtsCts, .dtr = true});
  EXPECT_EQ(settings, (serial::LineSettings{.baudRate = 9600,
                                            .dataBits = 7,
                                            .stopBits = serial::StopBits::Two,
                                            .parity = Parity::Even,
                                            .flowControl = FlowControl::RtsCts}));
}

}  // namespace
