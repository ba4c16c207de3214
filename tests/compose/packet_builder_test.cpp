// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "compose/packet_builder.h"
#include "compose/tail_conversion.h"

using compose::BuildPacket;

namespace {

using Bytes = std::vector<std::uint8_t>;

// One row of input and expected output. Command and tail are kept apart because templates are
// looked for in the tail, and a checksum is computed from the command alone.
struct PacketCase {
  const char* name;
  DataMode mode;
  std::string command;
  std::string tail;
  // The tail with its templates filled in but its $ escapes still text. Turning escapes into bytes
  // is left to the packet step, so "$[XOR_8 (1..n)]$0D" stops at "$01$0D" here.
  std::string convertedTail;
  Bytes bytes;
};

// The checksums come from "abc" = 61 62 63. XOR_8 over 1..n skips the first byte: 62 ^ 63 = 01.
// SUM_8 over 0..n takes all three: 126, cut to the low byte 26. HEX text is read in columns of
// three characters, two digits and a separator of any kind. So "0102" gives 01, loses its second 0
// as the separator, and the lone 2 becomes the high digit of 20. A missing or non-hex digit counts
// as 0 in both modes.
const PacketCase kPacketCases[] = {
    {"ascii_template_as_two_characters", DataMode::Ascii, "abc", "*[XOR_8 (1..n)]$0D$0A",
     "*01$0D$0A", {0x61, 0x62, 0x63, 0x2A, 0x30, 0x31, 0x0D, 0x0A}},
    {"ascii_template_as_raw_byte", DataMode::Ascii, "abc", "$[XOR_8 (1..n)]$0D", "$01$0D",
     {0x61, 0x62, 0x63, 0x01, 0x0D}},
    {"hex_template_in_a_column", DataMode::Hex, "61 62 63", " [SUM_8(0..n)]", " 26",
     {0x61, 0x62, 0x63, 0x26}},
    {"hex_dollar_as_separator", DataMode::Hex, "61 62 63", "$0D", "$0D", {0x61, 0x62, 0x63, 0x0D}},
    {"ascii_command_line_enter", DataMode::Ascii, "AT", "$0D", "$0D", {'A', 'T', 0x0D}},
    {"ascii_dollar_in_command_is_itself", DataMode::Ascii, "a$0D", "", "", {'a', 0x24, '0', 'D'}},
    {"ascii_dollar_last_in_tail", DataMode::Ascii, "a", "$", "$", {'a', 0x00}},
    {"ascii_dollar_with_one_digit_left", DataMode::Ascii, "a", "$4", "$4", {'a', 0x40}},
    {"ascii_dollar_with_non_digits", DataMode::Ascii, "a", "$zz!", "$zz!", {'a', 0x00, '!'}},
    {"hex_without_separators", DataMode::Hex, "0102", "", "", {0x01, 0x20}},
    {"hex_lower_case_and_non_digits", DataMode::Hex, "ff zz 1", "", "", {0xFF, 0x00, 0x10}},
    {"same_template_twice", DataMode::Ascii, "abc", "[SUM_8(0..n)]-[SUM_8(0..n)]", "26-26",
     {'a', 'b', 'c', '2', '6', '-', '2', '6'}},
    {"template_without_blank_is_no_template", DataMode::Ascii, "a", "[XOR_8(1..n)]",
     "[XOR_8(1..n)]", {'a', '[', 'X', 'O', 'R', '_', '8', '(', '1', '.', '.', 'n', ')', ']'}},
    {"checksum_never_covers_the_tail", DataMode::Ascii, "abc", "xyz[SUM_8(0..n)]$FF", "xyz26$FF",
     {'a', 'b', 'c', 'x', 'y', 'z', '2', '6', 0xFF}},
};

// Checks the two stages separately, so a failure shows whether the template or the byte conversion
// went wrong.
TEST(BuildPacket, CommandAndTailBecomeBytes) {
  for (const auto& c : kPacketCases) {
    SCOPED_TRACE(c.name);
    // The tail is the first argument here, while BuildPacket takes the command first. Both are
    // strings, so a swap would still compile.
    EXPECT_EQ(compose::ConvAddStr(c.tail, c.command, c.mode), c.convertedTail);
    EXPECT_EQ(BuildPacket(c.command, c.tail, c.mode).bytes, c.bytes);
  }
}

TEST(BuildPacket, AsciiLogTextShowsEscapedBytesAsCharacters) {
  EXPECT_EQ(BuildPacket("AT", "$0D", DataMode::Ascii).logText, "AT\r");
  EXPECT_EQ(BuildPacket("abc", "$[XOR_8 (1..n)]$0D", DataMode::Ascii).logText,
            std::string("abc\x01\r"));
  // The length is given because a string built from the literal alone would end at the zero byte
  // and lose it.
  EXPECT_EQ(BuildPacket("a", "$", DataMode::Ascii).logText, std::string("a\0", 2));
}

// Unlike ASCII, the HEX log keeps the text as written: the checksum is filled in, but "$0D" stays
// three characters although it is sent as the single byte 0D.
TEST(BuildPacket, HexLogTextIsThePacketTextWithChecksums) {
  EXPECT_EQ(BuildPacket("61 62 63", " [SUM_8(0..n)]", DataMode::Hex).logText, "61 62 63 26");
  EXPECT_EQ(BuildPacket("61 62 63", "$0D", DataMode::Hex).logText, "61 62 63$0D");
}

TEST(BuildPacket, LongCommandAndTailAreSentWhole) {
  // More than 2048 bytes on either side: nothing is cut.
  const std::string command(3000, 'x');
  std::string tail;
  for (int i = 0; i < 1000; ++i) tail += "$0D";
  // The $ before the template makes the two checksum characters an escape, so it adds one raw
  // byte: 3000 + 1000 + 1 = 4001.
  const compose::Packet packet = BuildPacket(command, tail + "$[SUM_8(0..n)]", DataMode::Ascii);
  ASSERT_EQ(packet.bytes.size(), 4001U);
  EXPECT_EQ(packet.bytes[2999], 'x');
  EXPECT_EQ(packet.bytes[3000], 0x0D);
  EXPECT_EQ(packet.bytes[3999], 0x0D);
  // Only the 3000 command bytes are summed: 3000 * 120 = 360000, whose low byte is 40 hex. The 0D
  // bytes of the tail would change it.
  EXPECT_EQ(packet.bytes[4000], static_cast<std::uint8_t>(3000 * 'x'));
  EXPECT_EQ(packet.logText.size(), packet.bytes.size());

  std::string hexCommand;
  for (int i = 0; i < 3000; ++i) hexCommand += "01 ";
  // The command ends in a separator, so the checksum starts a column of its own and becomes byte
  // 3001. The sum 3000 has the low byte B8.
  const compose::Packet hex = BuildPacket(hexCommand, "[SUM_8(0..n)]", DataMode::Hex);
  ASSERT_EQ(hex.bytes.size(), 3001U);
  EXPECT_EQ(hex.bytes.back(), static_cast<std::uint8_t>(3000));
}

// A packet cut short is logged with the bytes that went: their characters
// in ASCII, their columns in HEX; from its size on, the whole text.
TEST(SentLogText, ShowsTheBytesThatWent) {
  struct Case {
    const char* command;
    const char* tail;
    DataMode mode;
    // May be larger than the packet: 9 for a packet of five bytes gives the whole text.
    std::size_t sent;
    std::string expected;
  };
  const Case cases[] = {
      {"AT+X", "$0D", DataMode::Ascii, 0, ""},
      {"AT+X", "$0D", DataMode::Ascii, 3, "AT+"},
      {"AT+X", "$0D", DataMode::Ascii, 5, "AT+X\r"},
      {"AT+X", "$0D", DataMode::Ascii, 9, "AT+X\r"},
      {"02 03 41", " 0D", DataMode::Hex, 1, "02"},
      {"02 03 41", " 0D", DataMode::Hex, 3, "02 03 41"},
      {"02 03 41", " 0D", DataMode::Hex, 4, "02 03 41 0D"},
  };
  for (const Case& c : cases) {
    const compose::Packet packet = BuildPacket(c.command, c.tail, c.mode);
    EXPECT_EQ(compose::SentLogText(packet, c.sent, c.mode), c.expected)
        << c.command << " " << c.sent;
  }
}

TEST(ConvAddStr, TemplatesAreReplacedInListOrder) {
  // Filling in the SUM template completes an "[FF - SUM_8(0..n)]" around it,
  // which is replaced in its turn. "00" in HEX is the byte 0: sum 00, FF - sum FF.
  EXPECT_EQ(compose::ConvAddStr("[[SUM_8(0..n)] - SUM_8(0..n)]", "FF", DataMode::Hex), "00");
  // The inner brackets already form the FF template: FF - 00 = FF. That result completes the same
  // template once more around it, so a single replacement of each template would not be enough.
  EXPECT_EQ(compose::ConvAddStr("[[FF - SUM_8(0..n)] - SUM_8(0..n)]", "00", DataMode::Hex), "FF");
  // Without a tail there is no place for a checksum, whatever the command holds.
  EXPECT_EQ(compose::ConvAddStr("", "abc", DataMode::Ascii), "");
}

}  // namespace
