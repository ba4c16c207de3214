// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <optional>
#include <string>

#include "compose/checksum.h"
#include "compose/checksum_templates.h"
#include "compose/hex_digit.h"

using compose::CalcCsum;

namespace {

// Hex digits, the template list and the checksum itself are checked against fixed values. The case
// table repeats the list's texts in the same order, so one index serves both, and each template
// runs over the same three bytes given once as ASCII and once as hex text. The later tests cover
// odd hex spacing, long commands and unknown templates.
TEST(HexToInt, DigitsOfBothCasesAndZeroForEverythingElse) {
  const std::string digits = "0123456789ABCDEF";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    EXPECT_EQ(compose::HexToInt(digits[i]), static_cast<int>(i));
    EXPECT_EQ(compose::HexToInt(static_cast<char>(std::tolower(digits[i]))), static_cast<int>(i));
  }
  // Several of these border a digit range: '/' and ':' enclose 0-9, '@' and 'G' enclose A-F, '`'
  // and 'g' enclose a-f.
  for (const char other : {'G', 'g', ' ', '$', '/', ':', '@', '`', '\0', '\xFF'}) {
    EXPECT_EQ(compose::HexToInt(other), 0) << int(static_cast<unsigned char>(other));
  }
}

TEST(ChecksumTemplates, NineTextsInListOrder) {
  EXPECT_EQ(compose::kChecksumTemplates[0].text, "[SUM_8(0..n)]");
  EXPECT_EQ(compose::kChecksumTemplates[3].text, "[XOR_8 (0..n)]");
  EXPECT_EQ(compose::kChecksumTemplates[5].text, "[XOR_8 (2..n)]");
  EXPECT_EQ(compose::kChecksumTemplates[8].text, "[FF - SUM_8(2..n)]");
}

// Sums keep their low byte: 61+62+63 is 0x126, so 0x26, and FF minus that is 0xD9. A range
// starting past the only byte is empty and gives 0, or 0xFF for the FF forms.
struct ChecksumCase {
  const char* templateText;
  std::uint8_t ofAbc;         // ASCII "abc": 61 62 63
  std::uint8_t ofOneByte;     // ASCII "a"
};

// Every template in list order, so a shifted table shows here.
const ChecksumCase kChecksumCases[] = {
    {"[SUM_8(0..n)]", 0x26, 0x61},      {"[SUM_8(1..n)]", 0xC5, 0x00},
    {"[SUM_8(2..n)]", 0x63, 0x00},      {"[XOR_8 (0..n)]", 0x60, 0x61},
    {"[XOR_8 (1..n)]", 0x01, 0x00},     {"[XOR_8 (2..n)]", 0x63, 0x00},
    {"[FF - SUM_8(0..n)]", 0xD9, 0x9E}, {"[FF - SUM_8(1..n)]", 0x3A, 0xFF},
    {"[FF - SUM_8(2..n)]", 0x9C, 0xFF},
};

TEST(CalcCsum, EveryTemplateOverAbcAndOverOneByte) {
  ASSERT_EQ(std::size(kChecksumCases), compose::kChecksumTemplates.size());
  for (std::size_t i = 0; i < compose::kChecksumTemplates.size(); ++i) {
    const auto& c = kChecksumCases[i];
    SCOPED_TRACE(c.templateText);
    EXPECT_EQ(compose::kChecksumTemplates[i].text, c.templateText);
    EXPECT_EQ(CalcCsum(c.templateText, "abc", DataMode::Ascii), c.ofAbc);
    EXPECT_EQ(CalcCsum(c.templateText, "61 62 63", DataMode::Hex), c.ofAbc);
    EXPECT_EQ(CalcCsum(c.templateText, "a", DataMode::Ascii), c.ofOneByte);
  }
}

TEST(CalcCsum, HexCommandIsReadInColumnsOfThree) {
  // The third character of a column is skipped whatever it is; a last column
  // with one digit is not read.
  EXPECT_EQ(CalcCsum("[SUM_8(0..n)]", "61$62x63", DataMode::Hex), 0x26);
  EXPECT_EQ(CalcCsum("[SUM_8(0..n)]", "61 62 63 7", DataMode::Hex), 0x26);
  // The columns are "010" and "2": the first gives 01, the lone digit nothing.
  EXPECT_EQ(CalcCsum("[SUM_8(0..n)]", "0102", DataMode::Hex), 0x01);
  // "zz" counts as a zero byte, so FF xor 0F stays F0.
  EXPECT_EQ(CalcCsum("[XOR_8 (0..n)]", "ff 0F zz", DataMode::Hex), 0xF0);
}

TEST(CalcCsum, CoversEveryByteOfALongCommand) {
  // 300 bytes of 1: a work area cut at 255 bytes would give 0xFF instead.
  const std::string command(300, '\x01');
  // 300 wraps to 0x2C; leaving out the first two bytes gives 298, which wraps to 0x2A.
  EXPECT_EQ(CalcCsum("[SUM_8(0..n)]", command, DataMode::Ascii), static_cast<std::uint8_t>(300));
  EXPECT_EQ(CalcCsum("[SUM_8(2..n)]", command, DataMode::Ascii), static_cast<std::uint8_t>(298));
}

TEST(CalcCsum, TextThatIsNoTemplateHasNoChecksum) {
  // The text must match exactly: here the space before the bracket is missing, below the letter
  // case differs.
  EXPECT_EQ(CalcCsum("[XOR_8(1..n)]", "abc", DataMode::Ascii), std::nullopt);
  EXPECT_EQ(CalcCsum("[sum_8(0..n)]", "abc", DataMode::Ascii), std::nullopt);
}

}  // namespace
