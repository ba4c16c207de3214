// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/config_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using store::TConfigTerminal;

namespace {

std::vector<std::uint8_t> Copy(std::span<const std::uint8_t> bytes) {
  return {bytes.begin(), bytes.end()};
}

}  // namespace

TEST(ConfigRecord, FreshRecordIsAllZero) {
  const TConfigTerminal config;
  ASSERT_EQ(config.Bytes().size(), 796u);
  EXPECT_TRUE(std::ranges::all_of(config.Bytes(), [](std::uint8_t b) { return b == 0; }));
}

TEST(ConfigRecord, FieldsLandAtTheirFileOffsets) {
  TConfigTerminal config;
  config.SetPort("S0");
  config.SetBaudIndex(7);
  config.SetBitsIndex(3);
  config.SetStopBitsIndex(2);
  config.SetAutoConnect(true);
  config.SetTimeRx(0x01020304);
  config.SetFilter("OK");
  config.SetFontSize(10);
  config.SetBackColor(0xFF00000Fu);
  config.SetFontColor(0x00112233u);
  config.SetVisTime(true);
  config.SetViewMode(2);
  config.SetSendMode(4);
  config.SetPeriod(1000);
  config.SetSendAsReconn(true);
  config.SetMainCmd("AT");
  config.SetAddCmd("$0D");
  config.SetEditNames(true);
  config.SetCurList(-2);

  // Starts all zero, so a setter that touches a byte outside the ones put below, gap bytes
  // included, fails the comparison just as a misplaced field does.
  std::vector<std::uint8_t> expected(796, 0);
  auto put = [&](std::size_t offset, std::initializer_list<std::uint8_t> bytes) {
    std::ranges::copy(bytes, expected.begin() + static_cast<std::ptrdiff_t>(offset));
  };
  put(0, {2, 'S', '0'});
  put(6, {7, 3, 2, 1});
  // Numbers are stored lowest byte first, so 0x01020304 becomes 04 03 02 01. Bytes 10 and 11 are a
  // gap that puts the number at a multiple of four.
  put(12, {0x04, 0x03, 0x02, 0x01});
  put(16, {2, 'O', 'K'});
  put(268, {10, 0, 0, 0});
  put(272, {0x0F, 0, 0, 0xFF});
  put(276, {0x33, 0x22, 0x11, 0});
  put(280, {1, 2, 4});
  put(284, {0xE8, 0x03, 0, 0});
  // Byte 288 is the reconnect flag; the main command's length follows at once at 289. With room
  // for 250 characters the field ends at 539, which is why the next text starts at 540.
  put(288, {1, 2, 'A', 'T'});
  put(540, {3, '$', '0', 'D'});
  // The edit flag at 791 is followed by an unaligned four-byte number: -2 in two's complement is
  // FE FF FF FF, and it ends the record at byte 795.
  put(791, {1, 0xFE, 0xFF, 0xFF, 0xFF});
  EXPECT_EQ(Copy(config.Bytes()), expected);
}

TEST(ConfigRecord, RoundTripKeepsEveryValueAndTheGapBytes) {
  std::vector<std::uint8_t> file(796);
  // The pattern also supplies the length bytes: 1 at offset 0, 209 at 16, 174 at 289 and 109 at
  // 540. These fit their fields, so the rewrite below cuts no text.
  for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<std::uint8_t>(i * 13 + 1);
  file[5] = 0;  // the loaded record always has it cleared

  TConfigTerminal config;
  ASSERT_TRUE(config.Load(file));
  EXPECT_EQ(Copy(config.Bytes()), file);

  // Rewriting every field from its own value changes no byte, gaps included.
  config.SetPort(config.Port());
  config.SetBaudIndex(config.BaudIndex());
  config.SetTimeRx(config.TimeRx());
  config.SetFilter(config.Filter());
  config.SetBackColor(config.BackColor());
  config.SetPeriod(config.Period());
  config.SetMainCmd(config.MainCmd());
  config.SetAddCmd(config.AddCmd());
  config.SetCurList(config.CurList());
  // The pattern leaves 131, 144, 144 and 96 here, so a setter that cleared its neighbouring gap
  // would show.
  for (const std::size_t gap : {10u, 11u, 267u, 283u}) EXPECT_EQ(config.Bytes()[gap], file[gap]);

  TConfigTerminal reread;
  ASSERT_TRUE(reread.Load(config.Bytes()));
  EXPECT_EQ(reread.Filter(), config.Filter());
  EXPECT_EQ(reread.MainCmd(), config.MainCmd());
  EXPECT_EQ(reread.CurList(), config.CurList());
}

TEST(ConfigRecord, FlagsReadAnyNonZeroAsTrue) {
  std::vector<std::uint8_t> file(796, 0);
  file[9] = 0x80;
  file[791] = 2;
  TConfigTerminal config;
  ASSERT_TRUE(config.Load(file));
  EXPECT_TRUE(config.AutoConnect());
  EXPECT_FALSE(config.VisTime());
  EXPECT_TRUE(config.EditNames());
  // Load keeps the raw byte; only the bool accessor folds 2 into true.
  EXPECT_EQ(config.EditNamesByte(), 2);
}

TEST(ConfigRecord, PortKeepsFourCharactersOfAFiveCharacterName) {
  struct Case {
    const char* stored;
    const char* readBack;
  } const cases[] = {{"COM1", "COM1"}, {"COM12", "COM1"}, {"USB0xyz", "USB0"}, {"", ""}};
  for (const auto& c : cases) {
    TConfigTerminal config;
    config.SetPort(c.stored);
    // Byte 5 is where a fifth character would go, and it must stay zero whatever the name's
    // length.
    EXPECT_EQ(config.Bytes()[5], 0) << c.stored;
    TConfigTerminal reread;
    ASSERT_TRUE(reread.Load(config.Bytes()));
    EXPECT_EQ(reread.Port(), c.readBack) << c.stored;
  }
}

TEST(ConfigRecord, LoadClearsPortTerminatorOfAForeignFile) {
  std::vector<std::uint8_t> file(796, 0);
  file[0] = 5;
  std::ranges::copy(std::string("COM12"), file.begin() + 1);
  TConfigTerminal config;
  ASSERT_TRUE(config.Load(file));
  EXPECT_EQ(config.Bytes()[5], 0);
  EXPECT_EQ(config.Port(), "COM1");
}

TEST(ConfigRecord, ShortFileIsAnErrorAndLeavesTheRecord) {
  TConfigTerminal config;
  config.SetCurList(7);
  // One byte short of a record. The 0xAA fill would show in byte 0 if Load copied anything before
  // rejecting the size.
  const std::vector<std::uint8_t> file(795, 0xAA);
  EXPECT_FALSE(config.Load(file));
  EXPECT_EQ(config.CurList(), 7);
  EXPECT_EQ(config.Bytes()[0], 0);

  std::vector<std::uint8_t> longer(900, 0);
  longer[792] = 9;
  EXPECT_TRUE(config.Load(longer)) << "bytes behind the record are ignored";
  EXPECT_EQ(config.CurList(), 9);
}

TEST(ConfigRecord, TextFieldsHoldAtMost250Chars) {
  TConfigTerminal config;
  config.SetFilter(std::string(300, 'f'));
  config.SetMainCmd(std::string(300, 'm'));
  config.SetAddCmd(std::string(300, 'a'));
  EXPECT_EQ(config.Filter(), std::string(250, 'f'));
  EXPECT_EQ(config.MainCmd(), std::string(250, 'm'));
  EXPECT_EQ(config.AddCmd(), std::string(250, 'a'));
  // 16 + 1 + 250 = 267 and 540 + 1 + 250 = 791: these are the first bytes past the two fields,
  // where a 251st character would land.
  EXPECT_EQ(config.Bytes()[267], 0) << "the gap behind the filter is not written";
  EXPECT_EQ(config.Bytes()[791], 0) << "the flag behind the tail is not written";
}
