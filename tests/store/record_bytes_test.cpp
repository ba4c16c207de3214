// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/record_bytes.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

// Checks the helpers that read and write fields at a byte offset: text behind a length byte,
// 32-bit little-endian integers and one-byte flags. A text field takes one length byte plus its
// capacity. A text or integer field that does not fit the buffer as a whole reads as empty or
// zero, and writing it changes nothing.
TEST(ShortString, WriteStoresLengthAndCharsAndKeepsBytesBehind) {
  std::array<std::uint8_t, 8> bytes{};
  bytes.fill(0xEE);
  store::WriteShortString(bytes, 1, 5, "AB");
  EXPECT_EQ((std::array<std::uint8_t, 8>{0xEE, 2, 'A', 'B', 0xEE, 0xEE, 0xEE, 0xEE}), bytes);
  EXPECT_EQ(store::ReadShortString(bytes, 1, 5), "AB");
}

TEST(ShortString, LongerTextKeepsItsFirstCapacityChars) {
  std::array<std::uint8_t, 8> bytes{};
  store::WriteShortString(bytes, 0, 5, "ABCDEFGH");
  EXPECT_EQ(bytes[0], 5);
  EXPECT_EQ(store::ReadShortString(bytes, 0, 5), "ABCDE");
  // Capacity 5 at offset 0 covers bytes 0 to 5, so byte 6 is the first one behind the field.
  EXPECT_EQ(bytes[6], 0) << "nothing written past the field";
}

TEST(ShortString, DamagedLengthByteIsClampedToTheField) {
  // Length 200 in a field of capacity 3 inside a bigger buffer: only the
  // field's own three characters may be read.
  std::vector<std::uint8_t> bytes{200, 'x', 'y', 'z', 'N', 'O'};
  EXPECT_EQ(store::ReadShortString(bytes, 0, 3), "xyz");
}

TEST(ShortString, FieldOutsideTheBytesReadsEmptyAndIsNotWritten) {
  std::array<std::uint8_t, 4> bytes{3, 'a', 'b', 'c'};
  // Capacity 4 needs five bytes and the buffer has four, so the field is refused whole, although
  // its length byte and three characters are there.
  EXPECT_EQ(store::ReadShortString(bytes, 0, 4), "");
  EXPECT_EQ(store::ReadShortString(bytes, 9, 1), "");
  // This field would cover bytes 1 to 4, one past the last index, so not even the part that fits
  // is written.
  store::WriteShortString(bytes, 1, 3, "zz");
  store::WriteShortString(bytes, 100, 3, "zz");
  EXPECT_EQ((std::array<std::uint8_t, 4>{3, 'a', 'b', 'c'}), bytes);
}

TEST(ShortString, BytesAboveAsciiSurviveRoundTrip) {
  std::array<std::uint8_t, 4> bytes{};
  const std::string cp1251 = "\xCF\xF0\xE8";  // three Cyrillic letters
  store::WriteShortString(bytes, 0, 3, cp1251);
  EXPECT_EQ(store::ReadShortString(bytes, 0, 3), cp1251);
}

TEST(LittleEndian, IntegersAreStoredLowByteFirst) {
  std::array<std::uint8_t, 10> bytes{};
  // 12345 is 0x3039, so 0x39 comes first; the odd offset shows that a field needs no alignment.
  store::PutInt32Le(bytes, 1, 12345);
  EXPECT_EQ((std::array<std::uint8_t, 4>{0x39, 0x30, 0x00, 0x00}),
            (std::array<std::uint8_t, 4>{bytes[1], bytes[2], bytes[3], bytes[4]}));
  EXPECT_EQ(store::GetInt32Le(bytes, 1), 12345);

  store::PutInt32Le(bytes, 5, -2);
  EXPECT_EQ(bytes[5], 0xFE);
  EXPECT_EQ(bytes[8], 0xFF);
  EXPECT_EQ(store::GetInt32Le(bytes, 5), -2);

  store::PutUint32Le(bytes, 0, 0xFF00000Fu);
  EXPECT_EQ(bytes[0], 0x0F);
  EXPECT_EQ(bytes[3], 0xFF);
  EXPECT_EQ(store::GetUint32Le(bytes, 0), 0xFF00000Fu);
}

TEST(LittleEndian, FieldOutsideTheBytesReadsZeroAndIsNotWritten) {
  std::array<std::uint8_t, 4> bytes{1, 2, 3, 4};
  EXPECT_EQ(store::GetInt32Le(bytes, 1), 0);
  store::PutInt32Le(bytes, 1, -1);
  EXPECT_EQ((std::array<std::uint8_t, 4>{1, 2, 3, 4}), bytes);
}

TEST(Flag, AnyNonZeroByteIsTrueAndWritesAreZeroOrOne) {
  // 0x80 has its lowest bit clear, so testing that bit alone would wrongly read false.
  std::array<std::uint8_t, 2> bytes{0, 0x80};
  EXPECT_FALSE(store::GetFlag(bytes, 0));
  EXPECT_TRUE(store::GetFlag(bytes, 1));
  store::PutFlag(bytes, 0, true);
  store::PutFlag(bytes, 1, false);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[1], 0);
}
