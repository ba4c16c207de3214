// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "log/log_time_mark.h"
#include "log/received_line.h"

namespace {

// Checks how the bytes of a received packet become a log line. RxToLogText renders them by mode,
// ReceivedLine puts an optional time prefix in front and cuts the end, and MakesLogLine tells
// beforehand whether there will be a line at all. Each case holds both the rendered text and the
// cut line, so a failure shows which of the two steps went wrong.
struct ReceivedCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  DataMode mode;
  std::string rxText;  // RxToLogText
  // No value means that the packet gives no line, which is not the same as an empty line.
  std::optional<std::string> line;  // ReceivedLine without time
};

// In ASCII a CR becomes CR LF, an LF byte is dropped and a zero byte is spelled out, so 4F 4B 0D
// 0A renders as "OK", CR, LF and loses the final LF in the cut. In HEX each byte gives two digits
// and a blank, and the cut takes the last blank.
const ReceivedCase kReceivedCases[] = {
    {"ok_cr_lf", {'O', 'K', 13, 10}, DataMode::Ascii, "OK\r\n", "OK\r"},
    {"ok_without_line_end_keeps_every_character", {'O', 'K'}, DataMode::Ascii, "OK", "OK"},
    {"split_packet_head", {'V', 'E', 'R', 'S'}, DataMode::Ascii, "VERS", "VERS"},
    {"line_feed_alone_at_the_end", {'O', 'K', 10}, DataMode::Ascii, "OK", "OK"},
    {"null_at_the_end", {'A', 0, 'B'}, DataMode::Ascii, "A<NULL>B", "A<NULL>B"},
    {"null_inside_line", {'A', 0, 'B', 13, 10}, DataMode::Ascii, "A<NULL>B\r\n", "A<NULL>B\r"},
    {"single_byte_of_a_dripped_line", {'X'}, DataMode::Ascii, "X", "X"},
    {"single_null", {0}, DataMode::Ascii, "<NULL>", "<NULL>"},
    {"cr_inside_text_end_kept", {'A', 13, 'B'}, DataMode::Ascii, "A\r\nB", "A\r\nB"},
    {"line_feeds_only_give_no_line", {10, 10}, DataMode::Ascii, "", std::nullopt},
    {"lone_cr", {13}, DataMode::Ascii, "\r\n", "\r"},
    {"cp1251_byte_as_itself", {0xCF, 0xFF}, DataMode::Ascii, "\xCF\xFF", "\xCF\xFF"},
    {"hex_pairs", {0x4F, 0x4B, 0x0D, 0x0A}, DataMode::Hex, "4F 4B 0D 0A ", "4F 4B 0D 0A"},
    {"hex_upper_case_and_zero", {0xAB, 0x00, 0xFF}, DataMode::Hex, "AB 00 FF ", "AB 00 FF"},
    {"hex_line_feed_is_shown", {0x0A}, DataMode::Hex, "0A ", "0A"},
};

TEST(ReceivedLine, RendersBytesAndDropsOnlyTheFinalLineFeed) {
  for (const auto& c : kReceivedCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(logs::RxToLogText(c.bytes, c.mode), c.rxText);
    EXPECT_EQ(logs::ReceivedLine(c.bytes, c.mode), c.line);
    // The quick question and the full rendering must agree for each packet, or a caller that asks
    // first could expect a line that never comes.
    EXPECT_EQ(logs::MakesLogLine(c.bytes, c.mode), c.line.has_value());
  }
}

TEST(ReceivedLine, TimePrefixGoesInFrontBeforeTheCut) {
  const LocalTime noon{.hour = 12};
  const std::string prefix = logs::LogTimeMark(logs::LogDirection::Received, noon);
  const std::vector<std::uint8_t> okCrLf = {0x4F, 0x4B, 0x0D, 0x0A};
  EXPECT_EQ(logs::ReceivedLine(okCrLf, DataMode::Hex, prefix), " [ 12:00:00:000 < ] 4F 4B 0D 0A");

  // With the time shown, a one-byte packet keeps its byte behind the prefix.
  const std::vector<std::uint8_t> one = {'X'};
  // The cut removes a final LF or the HEX blank, not simply the last character, so "X" stays.
  EXPECT_EQ(logs::ReceivedLine(one, DataMode::Ascii, prefix), " [ 12:00:00:000 < ] X");

  // A packet of line feeds still gives no line, prefix or not.
  const std::vector<std::uint8_t> lineFeed = {10};
  // The prefix alone would make the text non-empty, so whether there is a line depends on the
  // rendered bytes.
  EXPECT_EQ(logs::ReceivedLine(lineFeed, DataMode::Ascii, prefix), std::nullopt);
}

TEST(ReceivedLine, EmptyPacketGivesNoLine) {
  EXPECT_EQ(logs::ReceivedLine({}, DataMode::Ascii), std::nullopt);
  EXPECT_EQ(logs::ReceivedLine({}, DataMode::Hex), std::nullopt);
  EXPECT_FALSE(logs::MakesLogLine({}, DataMode::Ascii));
  EXPECT_FALSE(logs::MakesLogLine({}, DataMode::Hex));
}

}  // namespace
