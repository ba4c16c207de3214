// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "serial/receive_rules.h"

namespace {

// Bytes in as a port read gives them: as many as fit into the room offered.
std::size_t Feed(rx::PacketAssembler& packet, std::string_view bytes) {
  return packet.Fetch(bytes.size(), [&](std::span<std::uint8_t> into) {
    std::copy_n(bytes.begin(), into.size(), into.begin());
    return into.size();
  });
}

std::string Text(std::span<const std::uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

}  // namespace

TEST(ReceiveRules, QuietTimeStepsByRange) {
  struct Case {
    std::int32_t from;
    std::int32_t up;
    std::int32_t down;
  } const cases[] = {
      {-3, -2, -3},   {0, 1, 0},       {1, 2, 0},         {9, 10, 8},
      {10, 15, 5},    {99, 104, 94},   {100, 150, 50},    {999, 1049, 949},
      {1000, 1500, 500}, {9999, 10499, 9499}, {10000, 15000, 5000},
      {97000, 100000, 92000}, {100000, 100000, 50000}, {150000, 150000, 100000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rx::StepTimeRx(c.from, true), c.up) << c.from;
    EXPECT_EQ(rx::StepTimeRx(c.from, false), c.down) << c.from;
  }
}

TEST(ReceiveRules, PacketClosesAfterMoreThanTheQuietTime) {
  rx::PacketAssembler packet;
  Feed(packet, "abc");
  EXPECT_FALSE(packet.Due(1000, true, 10));  // bytes came in
  EXPECT_EQ(packet.LastRxTime(), 1000);
  EXPECT_FALSE(packet.Due(1010, false, 10));  // exactly the quiet time
  EXPECT_TRUE(packet.Due(1011, false, 10));
  // Quiet time 0: the first tick without new bytes closes.
  packet.Reset();
  Feed(packet, "a");
  EXPECT_FALSE(packet.Due(2000, true, 0));
  EXPECT_TRUE(packet.Due(2001, false, 0));
  // A negative quiet time closes at once, even on the tick that fetched.
  EXPECT_TRUE(packet.Due(3000, true, -1));
}

TEST(ReceiveRules, PacketClosesPastFifteenHundredBytes) {
  rx::PacketAssembler packet;
  Feed(packet, std::string(1500, 'U'));
  EXPECT_FALSE(packet.Due(10, true, 10000));
  Feed(packet, "U");
  EXPECT_TRUE(packet.Due(11, true, 10000));
}

TEST(ReceiveRules, WeekRollOverRestartsTheQuietTime) {
  rx::PacketAssembler packet;
  Feed(packet, "abcd");
  ASSERT_FALSE(packet.Due(604799990, true, 100));
  // Monday 00:00:00.005: the clock went back, so the quiet time starts again.
  EXPECT_FALSE(packet.Due(5, false, 100));
  EXPECT_EQ(packet.LastRxTime(), 5);
  EXPECT_TRUE(packet.Due(106, false, 100));
}

// A stream split into reads as the poll fetches them: what each read offers,
// what the buffer takes of it, and the packets closed by size on the way.
TEST(ReceiveRules, BufferTakesWhatFitsAndHandsOutWholePackets) {
  struct Read {
    std::size_t offered;
    std::size_t taken;
    std::size_t closedPacket;  // bytes of the packet closed after it, 0: none
  };
  struct Case {
    const char* what;
    std::vector<Read> reads;
  } const cases[] = {
      {"two short reads join", {{3, 3, 0}, {4, 4, 0}}},
      {"a long stream closes at the buffer's size", {{4000, 2048, 2048}, {1952, 1952, 1952}}},
      {"a read that passes 1500 bytes closes", {{1000, 1000, 0}, {501, 501, 1501}}},
      {"the room left cuts a read", {{1500, 1500, 0}, {1000, 548, 2048}, {452, 452, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rx::PacketAssembler packet;
    std::string gathered;
    std::size_t counter = 0;  // a running pattern shows a lost or doubled byte
    for (const Read& read : c.reads) {
      std::string offered;
      for (std::size_t i = 0; i < read.offered; ++i) offered += static_cast<char>('a' + counter++ % 26);
      EXPECT_EQ(Feed(packet, offered), read.taken);
      gathered += offered.substr(0, read.taken);
      EXPECT_EQ(packet.RxLen() + packet.Room(), rx::kBufferSize);
      if (packet.Due(100, true, 10000)) {
        EXPECT_EQ(Text(packet.Take()), gathered);
        EXPECT_EQ(gathered.size(), read.closedPacket);
        gathered.clear();
      } else {
        EXPECT_EQ(read.closedPacket, 0u);
      }
      EXPECT_EQ(packet.RxLen(), gathered.size());
    }
  }
}

TEST(ReceiveRules, TakingEmptiesTheBufferAndAShortReadTakesOnlyWhatCame) {
  rx::PacketAssembler packet;
  EXPECT_TRUE(packet.Take().empty());
  // The port had fewer bytes than it reported.
  EXPECT_EQ(packet.Fetch(10, [](std::span<std::uint8_t> into) {
    into[0] = 'O';
    into[1] = 'K';
    return std::size_t{2};
  }), 2u);
  EXPECT_EQ(Text(packet.Take()), "OK");
  EXPECT_EQ(packet.RxLen(), 0u);
  EXPECT_TRUE(packet.Take().empty());
  EXPECT_EQ(Feed(packet, "next"), 4u);
  EXPECT_EQ(Text(packet.Take()), "next");
}

// How long the poll may sleep after a tick at `now` (the last bytes came at
// 1000): until the quiet time has passed, within one second, or until input
// arrives when nothing is gathered.
TEST(ReceiveRules, PollSleepsUntilThePacketIsDue) {
  struct Case {
    bool gathering;
    std::int32_t timeRx;
    std::int32_t now;
    std::optional<int> wait;
  } const cases[] = {
      {false, 10, 1000, std::nullopt},
      {true, 0, 1000, 1},
      {true, 10, 1000, 11},
      {true, 10, 1004, 7},
      {true, 10, 1010, 1},
      {true, -5, 1000, 1},
      {true, 5000, 1000, rx::kLongestPollWaitMs},
      {true, 100000, 100000, rx::kLongestPollWaitMs},
  };
  for (const Case& c : cases) {
    rx::PacketAssembler packet;
    if (c.gathering) Feed(packet, "x");
    packet.Due(1000, true, c.timeRx);
    EXPECT_EQ(packet.MsUntilDue(c.now, c.timeRx), c.wait) << c.timeRx << " at " << c.now;
  }
}

// A tick that follows one which left input queued stands for every whole
// millisecond since that tick began; otherwise, and for the first tick, for
// itself alone.
TEST(ReceiveRules, PollPaceCatchesUpOnlyWhileInputIsQueued) {
  struct Step {
    std::int64_t beginMs;
    int polls;
    bool queuedAtEnd;
  } const steps[] = {
      {5000, 1, true},   // first tick: nothing to catch up on
      {5001, 1, true},   // on time
      {5003, 2, true},   // one millisecond late
      {5003, 1, true},   // twice in the same millisecond still polls once
      {5100, rx::PollPace::kMaxPollsPerTick, false},  // a long stall, capped
      {5107, 1, true},   // the previous tick left nothing queued
      {5109, 2, false},
  };
  rx::PollPace pace;
  for (const Step& s : steps) {
    EXPECT_EQ(pace.Begin(s.beginMs), s.polls) << "tick at " << s.beginMs;
    pace.End(s.queuedAtEnd);
  }
}
