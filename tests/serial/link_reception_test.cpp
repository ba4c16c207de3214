// SPDX-License-Identifier: GPL-3.0-or-later
// Reception by the link alone: bytes from the device gathered into packets by
// the quiet time and the size rule; the poll sleeps while nothing can change.
#include "serial/link_fixture.h"

namespace {

using LinkReceptionTest = LinkFixture;

TEST_F(LinkReceptionTest, AnswerBecomesOnePacketOnceTheLineIsQuiet) {
  Connect();
  Receive("OK\r\n");
  EXPECT_TRUE(packets.empty());  // still gathering
  PollAfter(1);                  // quiet time 0: the first tick without bytes closes
  EXPECT_EQ(packets, std::vector<std::string>{"OK\r\n"});
  EXPECT_EQ(received, 4u);
}

TEST_F(LinkReceptionTest, QuietTimeSplitsOrJoinsPackets) {
  Connect();
  // Quiet time 0: a tick between the two parts finds nothing, so two packets.
  Receive("AB");
  PollAfter(1);
  Receive("CD");
  PollAfter(1);
  EXPECT_EQ(packets, (std::vector<std::string>{"AB", "CD"}));

  // Quiet time 10: parts 5 ms apart join; the packet closes after more than
  // 10 ms of silence.
  packets.clear();
  link->SetTimeRx(10);
  Receive("EF");
  clock.Advance(5);
  Receive("GH");
  PollAfter(10);
  EXPECT_TRUE(packets.empty());
  PollAfter(1);
  EXPECT_EQ(packets, std::vector<std::string>{"EFGH"});
}

TEST_F(LinkReceptionTest, ContinuousStreamClosesAPacketPastFifteenHundredBytes) {
  Connect();
  link->SetTimeRx(10000);
  device.Write(std::string(4000, 'U'));
  ASSERT_TRUE(WaitForInput(4000));
  for (int tick = 0; tick < 3; ++tick) PollAfter(1);
  std::vector<std::size_t> sizes;
  for (const std::string& packet : packets) sizes.push_back(packet.size());
  EXPECT_EQ(sizes, (std::vector<std::size_t>{2048, 1952}));
  EXPECT_EQ(link->Rx().RxLen(), 0u);
  EXPECT_EQ(received, 4000u);
}

// The event loop's 1 ms timer fires late; under a queued stream a late tick
// fetches a buffer for every millisecond it missed, and no more than is there.
TEST_F(LinkReceptionTest, LateTickCatchesUpWithAQueuedStream) {
  Connect();
  link->SetTimeRx(10000);
  device.Write(std::string(4 * 2048, 'U'));
  ASSERT_TRUE(WaitForInput(4 * 2048));
  PollAfter(1);
  EXPECT_EQ(packets.size(), 1u);
  PollAfter(1);  // on time: one buffer
  EXPECT_EQ(packets.size(), 2u);
  PollAfter(3);  // two ticks late, but only two buffers are left
  EXPECT_EQ(packets.size(), 4u);
  EXPECT_EQ(received, 8192u);
}

// Whether more input waits once a packet is closed decides the after-answer
// step; a packet closed by size while the device goes on leaves some.
TEST_F(LinkReceptionTest, ClosedPacketTellsWhetherInputIsStillWaiting) {
  struct Case {
    const char* what;
    std::size_t bytes;
    bool waiting;
  } const cases[] = {
      {"closed by size with nothing more", 1600, false},
      {"closed by size while the device goes on", 2100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    link->Disconnect();
    inputWaitingAfterPacket.clear();
    Connect();
    link->SetTimeRx(10000);
    device.Write(std::string(c.bytes, 'U'));
    ASSERT_TRUE(WaitForInput(c.bytes));
    PollAfter(1);
    EXPECT_EQ(inputWaitingAfterPacket, std::vector<bool>{c.waiting});
  }
}

TEST_F(LinkReceptionTest, PollSleepsWhileNothingCanChangeAndWakesOnInput) {
  QTimer* poll = Timer("RxTimer");
  EXPECT_EQ(poll->timerType(), Qt::PreciseTimer);
  link->RxTimerTimer();
  EXPECT_FALSE(poll->isActive());  // closed port: nothing to poll

  Connect();
  link->RxTimerTimer();
  EXPECT_FALSE(poll->isActive());  // open but silent

  device.Write("xy");
  ASSERT_TRUE(WaitFor([&] { return poll->isActive(); }));
  // The real poll now gathers the bytes and closes the packet on its own
  // once the (test) clock shows a quiet millisecond.
  ASSERT_TRUE(WaitFor([&] {
    clock.Advance(1);
    return !packets.empty();
  }));
  EXPECT_EQ(packets.front(), "xy");
}

// A poll asleep until a long quiet time has passed wakes for a shorter one
// at once, rather than when the old time would have closed the packet.
TEST_F(LinkReceptionTest, NewQuietTimeRearmsASleepingPoll) {
  QTimer* poll = Timer("RxTimer");
  Connect();
  link->SetTimeRx(5000);
  Receive("x");
  PollAfter(1);
  ASSERT_TRUE(packets.empty());
  ASSERT_EQ(poll->interval(), rx::kLongestPollWaitMs);

  link->SetTimeRx(100);
  EXPECT_TRUE(poll->isActive());
  EXPECT_EQ(poll->interval(), 100);  // due 101 ms after the bytes, one has passed
  link->SetTimeRx(0);
  EXPECT_EQ(poll->interval(), 1);
  ASSERT_TRUE(WaitFor([&] { return !packets.empty(); }));
  EXPECT_EQ(packets.front(), "x");
}

}  // namespace
