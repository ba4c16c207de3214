// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "log/screen_lines.h"

namespace {

// Checks how one log line is split into screen lines at CR, LF or CR LF. A line end closes the
// line before it, so one at the very end adds nothing, while an empty input still gives one empty
// screen line.
struct SplitCase {
  const char* name;
  std::string line;
  std::vector<std::string> screenLines;
};

// CR LF counts as one end only in that order: LF CR is two ends, with an empty line between "a"
// and "b". Two CRs alone close two empty lines, and no third follows.
const SplitCase kSplitCases[] = {
    {"plain_text", "AT", {"AT"}},
    {"empty_line_is_one_empty_screen_line", "", {""}},
    {"final_cr_ends_the_line", "OK\r", {"OK"}},
    {"final_lf_ends_the_line", "OK\n", {"OK"}},
    {"final_cr_lf_ends_the_line", "OK\r\n", {"OK"}},
    {"cr_lf_inside", "a\r\nb", {"a", "b"}},
    {"lone_cr_inside", "a\rb", {"a", "b"}},
    {"lone_lf_inside", "a\nb", {"a", "b"}},
    {"lf_cr_is_two_line_ends", "a\n\rb", {"a", "", "b"}},
    {"cr_cr_is_two_line_ends", "a\r\rb", {"a", "", "b"}},
    {"only_a_cr", "\r", {""}},
    {"two_crs_give_two_empty_lines", "\r\r", {"", ""}},
    {"leading_line_end", "\r\nx", {"", "x"}},
    {"sent_tail_cr_lf_after_cr", "AT\r\r\n", {"AT", ""}},
    {"other_control_bytes_stay", std::string("a\tb\0c", 5), {std::string("a\tb\0c", 5)}},
};

// GoogleTest finds this by the argument's type and prints the case name; otherwise it would dump
// the raw bytes of the struct.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplitScreenLinesTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitScreenLinesTest, SplitsAtEveryKindOfLineEnd) {
  const SplitCase& c = GetParam();
  const std::vector<std::string_view> got = logs::SplitScreenLines(c.line);
  // The results are views, so they are copied into strings to compare with the expected vector.
  const std::vector<std::string> gotStrings(got.begin(), got.end());
  EXPECT_EQ(gotStrings, c.screenLines);
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique,
// which binds the names in the table.
INSTANTIATE_TEST_SUITE_P(LogLines, SplitScreenLinesTest, ::testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
