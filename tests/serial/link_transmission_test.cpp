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
// the write; the announcement (the log line) and the count follow once the
// bytes have gone. The input is not thrown away.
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
  link->Send(ToBytes("AT\r"), [&](std::size_t) { steps.push_back("announce"); });
  EXPECT_EQ(steps, (std::vector<std::string>{"fetch 11", "announce", "sent 3"}));
  EXPECT_EQ(device.ReadExactly(3), ToBytes("AT\r"));
  PollAfter(5);
  EXPECT_EQ(packets, std::vector<std::string>{"late answer"});
}

// Bytes may arrive between the fetch before a send and its write; nothing is
// purged before a send, so they stay.
TEST_F(LinkTransmissionTest, InputArrivingAtTheWriteOfASendIsKept) {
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
  recording->beforeWrite = [&] {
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
  recording->beforeWrite = {};
  EXPECT_EQ(device.ReadExactly(3), ToBytes("AT\r"));
  ASSERT_TRUE(WaitForInput(4));
  link->RxTimerTimer();
  PollAfter(5);
  EXPECT_EQ(packets, std::vector<std::string>{"late"});
}

// A device that reads nothing holds no send: each returns at once, the
// later ones wait in order, and each is announced once it has gone.
TEST_F(LinkTransmissionTest, SendsWaitInOrderWhileADeviceReadsNothing) {
  Connect();
  std::vector<std::string> announced;
  const auto announce = [&](std::string name) {
    return [&announced, name](std::size_t) { announced.push_back(name); };
  };
  const Bytes first = Pattern(256 * 1024);
  const Bytes second = Pattern(300, 1);
  const Bytes third = Pattern(700, 2);
  EXPECT_EQ(link->Send(first, announce("first")), serial::Link::SendResult::Written);
  ASSERT_TRUE(link->Sending());
  EXPECT_EQ(link->Send(second, announce("second")), serial::Link::SendResult::Queued);
  EXPECT_EQ(link->Send(third, announce("third")), serial::Link::SendResult::Queued);
  // The first is logged only once the port holds none of it.
  EXPECT_TRUE(announced.empty());
  EXPECT_EQ(sent, 0u);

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
  EXPECT_EQ(link->Send(ToBytes("AT"), [&](std::size_t) { announced = true; }),
            serial::Link::SendResult::NotOpen);
  EXPECT_FALSE(announced);
}

// A device that stops reading while three commands of 20,000 bytes go out
// (more than a pseudo-terminal holds): the stall is reported with the bytes
// waiting for it, nothing is taken back, and once it reads again every byte
// arrives, each command announced whole and in the line's order, so what
// the announcements (the log) hold is the wire, byte for byte.
TEST_F(LinkTransmissionTest, AStalledDeviceKeepsWhatItWasGivenAndGetsEveryByteOnceItReads) {
  MakeLink(20ms);
  Connect();
  std::vector<serial::SendStall> stalls;
  QObject::connect(link.get(), &serial::Link::sendStallChanged,
                   [&](const serial::SendStall& stall) { stalls.push_back(stall); });
  const std::vector<Bytes> commands{Pattern(20000), Pattern(20000, 1), Pattern(20000, 2)};
  Bytes logged;
  std::vector<std::size_t> announced;
  for (const Bytes& command : commands) {
    link->Send(command, [&, command](std::size_t count) {
      announced.push_back(count);
      logged.insert(logged.end(), command.begin(), command.begin() + static_cast<long>(count));
    });
  }
  // 20 ms and one 512-byte transfer at 115200 baud (53 ms) without progress.
  ASSERT_TRUE(WaitFor([&] {
    clock.Advance(10);
    return !stalls.empty() && stalls.back().stalled;
  }));
  EXPECT_GT(stalls.back().waitingBytes, 0u);
  EXPECT_LE(stalls.back().waitingBytes, 60000u);
  // Long past the stall limit the sends still wait for the device.
  clock.Advance(60000);
  for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents();
  EXPECT_TRUE(link->Sending());
  EXPECT_EQ(link->Send(ToBytes("next"), {}), serial::Link::SendResult::Queued);

  Bytes expected;
  for (const Bytes& command : commands)
    expected.insert(expected.end(), command.begin(), command.end());
  const Bytes next = ToBytes("next");
  expected.insert(expected.end(), next.begin(), next.end());
  const Bytes arrived = DeviceReads(expected.size());
  EXPECT_EQ(arrived.size(), expected.size());
  EXPECT_TRUE(arrived == expected);
  EXPECT_TRUE(WaitFor([&] { return !link->Sending(); }));
  EXPECT_EQ(announced, (std::vector<std::size_t>{20000, 20000, 20000}));
  Bytes sentCommands(expected.begin(), expected.end() - 4);
  EXPECT_TRUE(logged == sentCommands);
  EXPECT_EQ(sent, expected.size());
  ASSERT_FALSE(stalls.empty());
  EXPECT_FALSE(stalls.back().stalled);
}

// A close while a device takes nothing: the packet cut short is announced
// with the bytes that went, the rest and the packet behind it are reported
// lost, and the device still reads exactly the bytes announced.
TEST_F(LinkTransmissionTest, AClosedStallAnnouncesWhatWentAndReportsTheRest) {
  MakeLink(20ms);
  Connect();
  std::vector<serial::LostSends> losses;
  QObject::connect(link.get(), &serial::Link::sendsLost,
                   [&](const serial::LostSends& lost) { losses.push_back(lost); });
  const Bytes big = Pattern(60000);
  std::vector<std::size_t> announced;
  bool secondAnnounced = false;
  link->Send(big, [&](std::size_t count) { announced.push_back(count); });
  link->Send(Pattern(300, 1), [&](std::size_t) { secondAnnounced = true; });
  ASSERT_TRUE(WaitFor([&] {
    clock.Advance(10);
    return link->QueuedSends() == 1 && link->Sending() && link->Port()->PendingOutput() > 0u;
  }));
  link->Close();

  ASSERT_EQ(announced.size(), 1u);
  const std::size_t went = announced.front();
  EXPECT_GT(went, 0u);
  EXPECT_LT(went, big.size());
  EXPECT_FALSE(secondAnnounced);
  ASSERT_EQ(losses.size(), 1u);
  EXPECT_EQ(losses.front().why, serial::SendLoss::Closed);
  EXPECT_EQ(losses.front().commands, 1u);
  EXPECT_EQ(losses.front().cutSize, 60000u);
  EXPECT_EQ(losses.front().cutSent, went);
  EXPECT_EQ(losses.front().bytes, 60000u - went + 300u);
  EXPECT_EQ(sent, went);

  Bytes arrived = DeviceReads(went);
  for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents();
  const Bytes more = device.ReadAvailable();
  arrived.insert(arrived.end(), more.begin(), more.end());
  EXPECT_EQ(arrived.size(), went);
  EXPECT_TRUE(std::equal(arrived.begin(), arrived.end(), big.begin()));
}

// A second request to close while Disconnect waits for a device that takes
// nothing, the stall limit not yet passed: the port closes at once.
TEST_F(LinkTransmissionTest, AbandoningTheSendsEndsTheWaitOfADisconnect) {
  Connect();
  std::vector<serial::LostSends> losses;
  QObject::connect(link.get(), &serial::Link::sendsLost,
                   [&](const serial::LostSends& lost) { losses.push_back(lost); });
  link->Send(Pattern(60000), {});
  link->Send(Pattern(300, 1), {});
  QTimer second;
  QObject::connect(&second, &QTimer::timeout, [&] {
    if (link->FinishingSends()) link->AbandonSends();
  });
  second.start(20);
  link->Disconnect();
  second.stop();
  EXPECT_FALSE(link->IsOpen());
  ASSERT_EQ(losses.size(), 1u);
  EXPECT_EQ(losses.front().why, serial::SendLoss::Closed);
  EXPECT_EQ(losses.front().commands, 1u);
  EXPECT_EQ(losses.front().cutSize, 60000u);
  EXPECT_EQ(losses.front().bytes, 60000u - losses.front().cutSent + 300u);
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
