// SPDX-License-Identifier: GPL-3.0-or-later
// Transmission by the link alone: a packet is handed to the port and the link
// returns at once; later packets wait their turn in order, and the purge
// before each write keeps input the poll has not fetched yet.
#include <fcntl.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <numeric>

#include "serial/link_fixture.h"
#include "support/line_recording_port.h"
#include "support/unique_fd.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// A pattern that shows any lost, doubled or swapped byte.
Bytes Pattern(std::size_t size, std::uint8_t salt = 0) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<std::uint8_t>((i * 7 + i / 251 + salt) & 0xFF);
  }
  return bytes;
}

Bytes AllByteValues() {
  Bytes bytes(256);
  std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
  return bytes;
}

using LinkTransmissionTest = LinkFixture;

TEST_F(LinkTransmissionTest, WritesArriveUnchanged) {
  Connect();
  for (const Bytes& packet : {AllByteValues(), ToBytes("AT\r\n"), Pattern(10000)}) {
    EXPECT_EQ(link->Send(packet, {}), serial::Link::SendResult::Written);
    EXPECT_EQ(DeviceReads(packet.size()), packet);
  }
}

// The input still waiting goes into the packet being received first, then
// the purge and the write; the announcement (the log line) and the count
// follow once the port has taken the bytes. The input is not thrown away.
TEST_F(LinkTransmissionTest, InputNotYetFetchedGoesIntoThePacketBeforeTheWrite) {
  Connect();
  device.Write("late answer");
  ASSERT_TRUE(WaitForInput(11));
  std::vector<std::string> steps;
  // Only this test's listeners.
  QObject::disconnect(link.get(), nullptr, nullptr, nullptr);
  QObject::connect(link.get(), &serial::Link::bytesReceived,
                   [&](std::size_t count) { steps.push_back("fetch " + std::to_string(count)); });
  QObject::connect(link.get(), &serial::Link::packetClosed,
                   [&](const serial::ClosedPacket& packet) {
                     packets.emplace_back(packet.bytes.begin(), packet.bytes.end());
                   });
  QObject::connect(link.get(), &serial::Link::bytesSent,
                   [&](std::size_t count) { steps.push_back("sent " + std::to_string(count)); });
  link->Send(ToBytes("AT\r"), [&] { steps.push_back("announce"); });
  EXPECT_EQ(steps, (std::vector<std::string>{"fetch 11", "announce", "sent 3"}));
  EXPECT_EQ(device.ReadExactly(3), ToBytes("AT\r"));
  PollAfter(5);
  EXPECT_EQ(packets, std::vector<std::string>{"late answer"});
}

// Bytes may arrive between the fetch before a send and the purge that
// follows it; the purge drops only output a write gave up on, so they stay.
TEST_F(LinkTransmissionTest, InputArrivingAtThePurgeBeforeASendIsKept) {
  // A second handle shows the driver's queue without taking from it; it is
  // opened before the port holds the terminal exclusively.
  const UniqueFd observer(::open(device.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK));
  ASSERT_TRUE(observer.Valid());
  LineRecordingPort* recording = nullptr;
  ports.makePort = [&] {
    auto port = std::make_unique<LineRecordingPort>();
    recording = port.get();
    return port;
  };
  Connect();
  ASSERT_NE(recording, nullptr);
  recording->beforePurge = [&] {
    device.Write("late");
    WaitFor(
        [&] {
          int queued = 0;
          ::ioctl(observer.Get(), FIONREAD, &queued);
          return queued == 4;
        },
        EventLoop::Stands);
  };
  link->Send(ToBytes("AT\r"), {});
  recording->beforePurge = {};
  EXPECT_EQ(device.ReadExactly(3), ToBytes("AT\r"));
  ASSERT_TRUE(WaitForInput(4));
  link->RxTimerTimer();
  PollAfter(5);
  EXPECT_EQ(packets, std::vector<std::string>{"late"});
}

// A device that reads nothing holds no send: each returns at once, the
// later ones wait in order and are announced only when their turn comes.
TEST_F(LinkTransmissionTest, SendsWaitInOrderWhileADeviceReadsNothing) {
  Connect();
  std::vector<std::string> announced;
  const auto announce = [&](std::string name) {
    return [&announced, name] { announced.push_back(name); };
  };
  const Bytes first = Pattern(256 * 1024);
  const Bytes second = Pattern(300, 1);
  const Bytes third = Pattern(700, 2);
  EXPECT_EQ(link->Send(first, announce("first")), serial::Link::SendResult::Written);
  ASSERT_TRUE(link->Sending());
  EXPECT_EQ(link->Send(second, announce("second")), serial::Link::SendResult::Queued);
  EXPECT_EQ(link->Send(third, announce("third")), serial::Link::SendResult::Queued);
  EXPECT_EQ(announced, std::vector<std::string>{"first"});
  EXPECT_EQ(sent, first.size());

  Bytes expected = first;
  expected.insert(expected.end(), second.begin(), second.end());
  expected.insert(expected.end(), third.begin(), third.end());
  EXPECT_EQ(DeviceReads(expected.size()), expected);
  EXPECT_TRUE(WaitFor([&] { return !link->Sending(); }));
  EXPECT_EQ(announced, (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(sent, expected.size());
  EXPECT_EQ(drained, 1);
}

TEST_F(LinkTransmissionTest, FullQueueTurnsASendAwayAndKeepsTheRest) {
  Connect();
  ASSERT_EQ(link->Send(Pattern(256 * 1024), {}), serial::Link::SendResult::Written);
  Bytes expected = Pattern(256 * 1024);
  for (std::size_t i = 0; i < serial::Link::kSendQueueLimit; ++i) {
    const Bytes packet(1, static_cast<std::uint8_t>(i));
    ASSERT_EQ(link->Send(packet, {}), serial::Link::SendResult::Queued);
    expected.push_back(packet.front());
  }
  EXPECT_EQ(link->Send(ToBytes("over"), {}), serial::Link::SendResult::QueueFull);
  EXPECT_EQ(DeviceReads(expected.size()), expected);
  EXPECT_TRUE(WaitFor([&] { return !link->Sending(); }));
  EXPECT_TRUE(device.ReadAvailable().empty());
}

TEST_F(LinkTransmissionTest, SendOnAClosedLinkIsRefused) {
  bool announced = false;
  EXPECT_EQ(link->Send(ToBytes("AT"), [&] { announced = true; }),
            serial::Link::SendResult::NotOpen);
  EXPECT_FALSE(announced);
}

// A device that takes nothing more holds the sends back only for the stall
// limit; the next packet's purge drops what was left, and it comes alone.
TEST_F(LinkTransmissionTest, StalledDeviceHoldsTheNextSendOnlyForTheStallLimit) {
  MakeLink(20ms);
  Connect();
  const Bytes big = Pattern(1024 * 1024);
  link->Send(big, {});
  ASSERT_TRUE(link->Sending());
  // 20 ms and one 512-byte transfer at 115200 baud (53 ms) without progress.
  ASSERT_TRUE(WaitFor([&] {
    clock.Advance(10);
    return !link->Sending();
  }));
  const Bytes arrived = device.ReadAvailable();
  ASSERT_LT(arrived.size(), big.size());
  EXPECT_TRUE(std::equal(arrived.begin(), arrived.end(), big.begin()));

  const Bytes next = ToBytes("next");
  EXPECT_EQ(link->Send(next, {}), serial::Link::SendResult::Written);
  EXPECT_EQ(device.ReadExactly(next.size()), next);
  for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents();
  EXPECT_TRUE(device.ReadAvailable().empty());
}

TEST_F(LinkTransmissionTest, DeviceGoneWhileDrainingReleasesTheSends) {
  Connect();
  link->Send(Pattern(256 * 1024), {});
  ASSERT_TRUE(link->Sending());
  link->Send(ToBytes("queued"), {});
  device.Unplug();
  EXPECT_TRUE(WaitFor([&] { return !link->Sending(); }));
  EXPECT_TRUE(link->IsOpen());  // nothing notices it without the watch
}

}  // namespace
