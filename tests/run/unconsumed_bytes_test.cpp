// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes an expectation looks at: consumed through a match, capped
// against a device that never stops, and shown in messages.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "run/unconsumed_bytes.h"

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

std::string Text(std::span<const std::uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

TEST(UnconsumedBytes, AMatchSpanningTwoPacketsConsumesThroughItsEnd) {
  run::UnconsumedBytes unconsumed;
  unconsumed.Append(Bytes("noise VER"));
  EXPECT_FALSE(unconsumed.ConsumeThrough(Bytes("VERSION")));
  EXPECT_EQ(Text(unconsumed.Bytes()), "noise VER");  // nothing consumed by a miss
  unconsumed.Append(Bytes("SION 1.2\r\nOK"));
  EXPECT_TRUE(unconsumed.ConsumeThrough(Bytes("VERSION")));
  EXPECT_EQ(Text(unconsumed.Bytes()), " 1.2\r\nOK");
  // The same text again needs a new occurrence.
  EXPECT_FALSE(unconsumed.ConsumeThrough(Bytes("VERSION")));
  EXPECT_TRUE(unconsumed.ConsumeThrough(Bytes("OK")));
  EXPECT_TRUE(unconsumed.Bytes().empty());
}

TEST(UnconsumedBytes, AFloodKeepsOnlyTheNewestBytesUpToTheCap) {
  run::UnconsumedBytes unconsumed(100);
  for (int i = 0; i < 1000; ++i) unconsumed.Append(Bytes("0123456789abcdefghij"));  // 20 000
  EXPECT_EQ(unconsumed.Bytes().size(), 100u);
  EXPECT_EQ(unconsumed.Dropped(), 19900u);
  EXPECT_EQ(Text(unconsumed.Bytes()).substr(80), "0123456789abcdefghij");
  // One append larger than the cap keeps its own last bytes.
  unconsumed.Append(std::vector<std::uint8_t>(250, 'x'));
  EXPECT_EQ(Text(unconsumed.Bytes()), std::string(100, 'x'));
  EXPECT_EQ(unconsumed.Dropped(), 19900u + 250u);
  EXPECT_EQ(unconsumed.LastReceived().size(), run::UnconsumedBytes::kLastShown);
}

TEST(UnconsumedBytes, LastReceivedOutlivesConsumption) {
  run::UnconsumedBytes unconsumed;
  unconsumed.Append(Bytes("OK\r\n"));
  ASSERT_TRUE(unconsumed.ConsumeThrough(Bytes("OK\r\n")));
  EXPECT_EQ(Text(unconsumed.LastReceived()), "OK\r\n");
}

TEST(UnconsumedBytes, MessagesShowControlBytesEscapedAndHex) {
  const std::vector<std::uint8_t> bytes = {'O', 'K', '\r', '\n', 0, 0x1B, '\\', 0xC0, 0x7F};
  EXPECT_EQ(run::EscapedText(bytes), "OK\\r\\n\\x00\\x1B\\\\\xC0\\x7F");
  EXPECT_EQ(run::HexText(bytes), "4F 4B 0D 0A 00 1B 5C C0 7F");
  EXPECT_EQ(run::HexText({}), "");
}

}  // namespace
