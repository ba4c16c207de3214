// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "plot/line_parser.h"

namespace {

using plot::LineValues;

// Feeds lines of device text to plot::LineParser and checks the channels they turn into. One
// parser takes all lines of a case in order, so names and channels found in an earlier line shape
// the result of a later one. Parse gives one optional number per channel known so far, or nullopt
// when the line holds no usable number. Further tests cover the limit of 32 channels and the
// number syntax that decides what counts as a value.
struct ParsedLine {
  const char* line;
  std::optional<LineValues> values;  // nullopt: the line is skipped
};

struct ParserCase {
  const char* name;
  std::vector<ParsedLine> lines;
  std::vector<std::string> names;  // after the last line
};

// A known channel that got no number in this line. It differs from a nullopt in
// ParsedLine::values, which means that the whole line gives no sample.
const std::optional<double> kGap;

// Some rows hold rules that are easy to break. Runs of separators make no empty positions, so
// ",5," puts 5 in the first channel and leaves the other three as gaps. Only unlabelled numbers
// count as positions: in "5 speed:3 6" the 6 is position "2" though it sits in the third channel.
// A label without a number gets a channel only when the line has a number elsewhere: "a:1 b:oops"
// creates b, "ok:yes" creates nothing.
const ParserCase kParserCases[] = {
    {"blanks", {{"12 34.5 -7", LineValues{12, 34.5, -7}}}, {"1", "2", "3"}},
    {"tabs_commas_and_runs_of_them",
     {{"1\t2,3 ,\t 4", LineValues{1, 2, 3, 4}}, {",5,", LineValues{5, kGap, kGap, kGap}}},
     {"1", "2", "3", "4"}},
    {"labels_in_order_of_first_appearance",
     {{"temp:21.5,hum:40", LineValues{21.5, 40}}, {"hum:41 temp:22", LineValues{22, 41}}},
     {"temp", "hum"}},
    {"label_appearing_late_gets_the_next_channel",
     {{"a:1", LineValues{1}}, {"a:2 b:3", LineValues{2, 3}}, {"b:4", LineValues{kGap, 4}}},
     {"a", "b"}},
    {"names_line_names_the_positions",
     {{"time,temp,hum", std::nullopt}, {"1,20.5,40", LineValues{1, 20.5, 40}}},
     {"time", "temp", "hum"}},
    {"names_line_after_numbers_is_skipped_and_names_nothing",
     {{"1 2", LineValues{1, 2}}, {"x y z", std::nullopt}, {"3 4 5", LineValues{3, 4, 5}}},
     {"1", "2", "3"}},
    {"later_names_line_before_numbers_wins",
     {{"booting", std::nullopt}, {"a b", std::nullopt}, {"1 2 3", LineValues{1, 2, 3}}},
     {"a", "b", "3"}},
    {"numbers_with_sign_decimals_and_exponent",
     {{"-1.5e3 +2 .5 5. 1E-2 -0 7e+1", LineValues{-1500, 2, 0.5, 5, 0.01, 0, 70}}},
     {"1", "2", "3", "4", "5", "6", "7"}},
    {"non_number_is_a_gap_and_the_rest_count",
     {{"1 x 3", LineValues{1, kGap, 3}}, {"nan inf 0x10 1e 1.2.3 -", std::nullopt}},
     {"1", "2", "3"}},
    {"label_with_no_number_is_a_gap",
     {{"a:1 b:oops", LineValues{1, kGap}}, {"a:err b:err", std::nullopt}},
     {"a", "b"}},
    {"number_too_large_is_a_gap", {{"1e999 2", LineValues{kGap, 2}}}, {"1", "2"}},
    {"label_twice_in_a_line_keeps_its_last_number",
     {{"a:1 a:2 a:x", LineValues{2}}},
     {"a"}},
    {"labels_and_positions_mixed",
     {{"5 speed:3 6", LineValues{5, 3, 6}}},
     {"1", "speed", "2"}},
    {"boot_message_and_empty_lines_skipped",
     {{"", std::nullopt}, {"   ", std::nullopt}, {"Ready.", std::nullopt},
      {"ok:yes", std::nullopt}},
     {}},
};

TEST(LineParser, TurnsEachFormatIntoChannels) {
  for (const auto& c : kParserCases) {
    SCOPED_TRACE(c.name);
    plot::LineParser parser;
    for (const auto& line : c.lines) {
      SCOPED_TRACE(line.line);
      EXPECT_EQ(parser.Parse(line.line), line.values);
    }
    // Names are compared only after the last line, since a later label or a longer line may still
    // add channels.
    EXPECT_EQ(parser.Names(), c.names);
    EXPECT_FALSE(parser.Overflowed());
  }
}

TEST(LineParser, KeepsThirtyTwoChannelsAndSaysSoWhenMoreCome) {
  plot::LineParser parser;
  std::string line;
  LineValues expected;
  for (int i = 1; i <= 33; ++i) {
    line += std::to_string(i) + " ";
    // The 33rd number is left out of the expected values: it is dropped, and the 32 before it are
    // kept.
    if (i <= 32) expected.emplace_back(i);
  }
  EXPECT_EQ(parser.Parse(line), expected);
  EXPECT_TRUE(parser.Overflowed());
  ASSERT_EQ(parser.Names().size(), 32u);
  EXPECT_EQ(parser.Names().back(), "32");

  // A 33rd label finds no channel either; the known ones still count.
  expected.assign(32, std::nullopt);
  // The channels are named "1" to "32" here, so the label in "1:x" means the first channel and
  // gives it no number. The 7 is the first unlabelled value and lands in that same channel, while
  // "late" finds no room.
  expected[0] = 7;
  EXPECT_EQ(parser.Parse("late:5 1:x 7"), expected);
  EXPECT_EQ(parser.Names().size(), 32u);
  // A line whose only number is past the limit gives nothing.
  EXPECT_EQ(parser.Parse("x:1 late:5"), std::nullopt);
}

TEST(LineParser, ReadsOnlyWholeNumbers) {
  EXPECT_EQ(plot::ParseNumber("21.5"), 21.5);
  EXPECT_EQ(plot::ParseNumber("+3"), 3);
  EXPECT_EQ(plot::ParseNumber("-2.5E2"), -250);
  // The whole text must be a number. strtod would accept "0x1A", "inf" and "NaN" and would stop
  // quietly before the V of "12V"; all of these must give nullopt, as must a value too large for a
  // double.
  for (const char* notNumber : {"", "+", "-", ".", "e5", "1e", "1e+", "12V", "0x1A", "inf", "NaN",
                                "1..2", "--1", "1 2", "1e99999"}) {
    SCOPED_TRACE(notNumber);
    EXPECT_EQ(plot::ParseNumber(notNumber), std::nullopt);
  }
}

}  // namespace
