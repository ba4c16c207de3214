// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plot/line_splitter.h"

namespace {

// Feeds packets to plot::LineSplitter one at a time and collects the lines it hands to the
// callback. The caller owns the splitter, so text left unfinished by one call of Split carries on
// into the next, which the test of the length bound relies on. Lines are copied into strings, so
// the result does not depend on how long the callback's view stays valid.
std::vector<std::string> Split(plot::LineSplitter& splitter, const std::vector<std::string>& packets) {
  std::vector<std::string> lines;
  for (const std::string& packet : packets) {
    const std::vector<std::uint8_t> bytes(packet.begin(), packet.end());
    splitter.Feed(bytes, [&](std::string_view line) { lines.emplace_back(line); });
  }
  return lines;
}

struct SplitCase {
  const char* name;
  std::vector<std::string> packets;
  std::vector<std::string> lines;
};

// A CR ends the line at once, and an LF right after it is swallowed even when it opens the next
// packet: "1\r", "\n2\r", "\n" gives just "1" and "2". The reverse order, LF then CR, leaves an
// empty line between.
const SplitCase kSplitCases[] = {
    {"lf", {"1 2\n3 4\n"}, {"1 2", "3 4"}},
    {"cr", {"1 2\r3 4\r"}, {"1 2", "3 4"}},
    {"cr_lf", {"1 2\r\n3 4\r\n"}, {"1 2", "3 4"}},
    {"line_in_two_packets", {"temp:2", "1.5\n"}, {"temp:21.5"}},
    {"line_in_many_packets", {"1", " ", "2", "\r", "\n"}, {"1 2"}},
    {"cr_lf_split_between_packets", {"1\r", "\n2\r", "\n"}, {"1", "2"}},
    {"lf_cr_is_two_breaks", {"1\n\r2\n"}, {"1", "", "2"}},
    {"unfinished_line_waits", {"1 2\n3"}, {"1 2"}},
    {"empty_lines_handed_on", {"\n\n"}, {"", ""}},
};

TEST(LineSplitter, CutsLinesAcrossPackets) {
  for (const auto& c : kSplitCases) {
    SCOPED_TRACE(c.name);
    plot::LineSplitter splitter;
    EXPECT_EQ(Split(splitter, c.packets), c.lines);
  }
}

TEST(LineSplitter, DropsALineLongerThanTheBoundAndGoesOnAfterItsBreak) {
  plot::LineSplitter splitter;
  // A line of exactly the bound is still handed on.
  const std::string longest(plot::kMaxLineLength, '7');
  EXPECT_EQ(Split(splitter, {longest, "\n"}), std::vector<std::string>{longest});
  EXPECT_EQ(splitter.DroppedLines(), 0u);

  // A device that never breaks its line: a megabyte later, one line was dropped.
  for (int i = 0; i < 256; ++i) EXPECT_TRUE(Split(splitter, {std::string(4096, '1')}).empty());
  // 256 packets of 4096 characters count as one dropped line, and it counts before its break has
  // come.
  EXPECT_EQ(splitter.DroppedLines(), 1u);
  // "tail" still belongs to the dropped line; its CR LF ends the dropping without yielding an
  // empty line.
  EXPECT_EQ(Split(splitter, {"tail\r\n5 6\n"}), std::vector<std::string>{"5 6"});
}

}  // namespace
