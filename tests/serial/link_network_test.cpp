// SPDX-License-Identifier: GPL-3.0-or-later
// The link over RFC 2217 against servers as they are met: one that never
// confirms a break, one in front of a device that streams while the
// terminal sends, one that does not take the connection while the watch
// tries again.
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "serial/link_fixture.h"
#include "serial/qt_rfc2217_port.h"
#include "support/peer_process.h"
#include "support/pty_device.h"

namespace {

using namespace std::chrono_literals;

std::string Rfc2217Name(std::uint16_t port) {
  return "rfc2217://127.0.0.1:" + std::to_string(port);
}

std::vector<std::uint8_t> ToBytes(std::string_view text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

// "00000\n", "00001\n", ...: a device's stream whose every line is told
// apart, so a byte lost or out of order shows.
std::string NumberedLines(int count) {
  std::string lines;
  for (int i = 0; i < count; ++i) {
    char line[16];
    std::snprintf(line, sizeof line, "%05d\n", i);
    lines += line;
  }
  return lines;
}

class LinkNetworkTest : public LinkFixture {};

// The server acts on BREAK-ON and never confirms it (ser2net even answers
// the end of a break with its start): the end still follows the length, and
// a Disconnect or the link's end ends a break in progress.
TEST_F(LinkNetworkTest, ABreakTheServerNeverConfirmsIsAlwaysEnded) {
  const std::uint16_t port = FreeLocalPort();
  PeerProcess server = StartRfc2217HostileServer(port, "quiet-lines");
  ASSERT_TRUE(server.WaitListening(port)) << server.Transcript();
  const auto breakOn = [&] {
    const std::size_t from = server.OutputLines().size();
    EXPECT_TRUE(link->SendBreak(10s));
    EXPECT_TRUE(server.WaitForLine("request 5 5", from)) << server.Transcript();
    return server.OutputLines().size();
  };

  ASSERT_TRUE(link->Connect(Rfc2217Name(port), kFast)) << link->OpenErrorText();
  std::size_t from = server.OutputLines().size();
  EXPECT_TRUE(link->SendBreak(20ms));
  EXPECT_TRUE(server.WaitForLine("request 5 6", from)) << server.Transcript();

  from = breakOn();
  link->Disconnect();
  EXPECT_TRUE(server.WaitForLine("request 5 6", from)) << server.Transcript();

  ASSERT_TRUE(link->Connect(Rfc2217Name(port), kFast)) << link->OpenErrorText();
  from = breakOn();
  link.reset();  // the window closes
  EXPECT_TRUE(server.WaitForLine("request 5 6", from)) << server.Transcript();
}

// A device streams numbered lines behind pyserial's server while the
// terminal sends every 50 to 100 ms: a send asks the server to purge
// nothing, so every line arrives, in order.
TEST_F(LinkNetworkTest, SendsLoseNoLineOfADeviceStreamingBehindTheServer) {
  PtyDevice streaming;
  const std::uint16_t port = FreeLocalPort();
  PeerProcess server = StartRfc2217DeviceServer(port, streaming.SlavePath());
  ASSERT_TRUE(server.WaitListening(port)) << server.Transcript();
  ASSERT_TRUE(link->Connect(Rfc2217Name(port), kFast))
      << static_cast<int>(link->OpenError()) << " " << server.Transcript();

  const std::string expected = NumberedLines(1500);
  std::atomic<bool> streamed = false;
  std::thread device([&] {
    for (std::size_t at = 0; at < expected.size(); at += 6) {
      streaming.Write(std::string_view(expected).substr(at, 6));
      std::this_thread::sleep_for(1ms);
    }
    streamed = true;
  });

  // The quiet time runs on the test clock: it moves on with real time.
  QTimer clockTicks;
  QObject::connect(&clockTicks, &QTimer::timeout, [&] { clock.Advance(2); });
  clockTicks.start(1);
  int sends = 0;
  QTimer sender;
  QObject::connect(&sender, &QTimer::timeout, [&] {
    link->Send(ToBytes("AT\r"), {});
    ++sends;
    sender.start(50 + 25 * (sends % 3));
  });
  sender.start(50);
  const auto received = [&] {
    std::string all;
    for (const std::string& packet : packets) all += packet;
    return all;
  };
  const bool whole = WaitFor([&] { return streamed && received().size() >= expected.size(); },
                             EventLoop::Turns, 30s);
  sender.stop();
  device.join();
  EXPECT_TRUE(whole) << received().size() << " of " << expected.size() << " bytes";
  EXPECT_GE(sends, 10);
  EXPECT_EQ(received(), expected);
}

// A server sends 60,000 bytes of a talking device's data before its
// agreement and as much again before its answers to the line's settings:
// the connect finds the answers behind them, and every byte is received.
TEST_F(LinkNetworkTest, AnswersBehindMoreDataThanThePortReadsAheadAreFound) {
  const std::uint16_t port = FreeLocalPort();
  PeerProcess server = StartRfc2217HostileServer(port, "talking");
  ASSERT_TRUE(server.WaitListening(port)) << server.Transcript();
  QTimer clockTicks;
  QObject::connect(&clockTicks, &QTimer::timeout, [&] { clock.Advance(2); });
  clockTicks.start(1);
  ASSERT_TRUE(link->Connect(Rfc2217Name(port), kFast))
      << static_cast<int>(link->OpenError()) << " " << server.Transcript();

  const std::string expected = NumberedLines(20000);
  const auto received = [&] {
    std::string all;
    for (const std::string& packet : packets) all += packet;
    return all;
  };
  EXPECT_TRUE(WaitFor([&] { return received().size() >= expected.size(); }, EventLoop::Turns, 10s))
      << received().size() << " of " << expected.size() << " bytes";
  EXPECT_EQ(received(), expected);
}

// A device has been talking before the connect: pyserial's server sends
// what it holds of the device's bytes first and its answers to the
// negotiation and the line's settings right behind them. The connect finds
// the answers however much data stands before them, and none of that data
// is lost.
TEST_F(LinkNetworkTest, AConnectFindsTheServersAnswersBehindTheDevicesData) {
  PtyDevice talking;
  const std::uint16_t port = FreeLocalPort();
  PeerProcess server = StartRfc2217DeviceServer(port, talking.SlavePath());
  ASSERT_TRUE(server.WaitListening(port)) << server.Transcript();

  const std::string expected = NumberedLines(30000);
  // The device's line holds some 18 KB while nobody reads it, filled more
  // slowly while other tests load the machine; half of that is waited for.
  // Once the server reads, the device goes on writing as fast as the server
  // takes it, so far more than the port reads ahead comes before the answers.
  constexpr std::size_t kAheadOfTheAnswers = 8 * 1024;
  std::atomic<std::size_t> written = 0;
  std::thread device([&] {
    const auto* const bytes = reinterpret_cast<const std::uint8_t*>(expected.data());
    try {
      constexpr std::size_t kChunk = 6 * 50;
      for (std::size_t at = 0; at < expected.size(); at += kChunk) {
        const std::size_t size = std::min(kChunk, expected.size() - at);
        talking.Write(std::span(bytes + at, size), 10s);
        written = at + size;
      }
    } catch (const std::exception&) {
      // Nobody took the device's bytes in time: the comparison below fails.
    }
  });
  const bool buffered = WaitFor([&] { return written >= kAheadOfTheAnswers; },
                                EventLoop::Stands, 10s);

  QTimer clockTicks;
  QObject::connect(&clockTicks, &QTimer::timeout, [&] { clock.Advance(2); });
  clockTicks.start(1);
  const bool connected = buffered && link->Connect(Rfc2217Name(port), kFast);
  const auto received = [&] {
    std::string all;
    for (const std::string& packet : packets) all += packet;
    return all;
  };
  const bool whole =
      connected && WaitFor([&] { return received().size() >= expected.size(); },
                           EventLoop::Turns, 30s);
  device.join();
  ASSERT_TRUE(buffered) << written << " bytes buffered";
  ASSERT_TRUE(connected) << static_cast<int>(link->OpenError()) << " " << server.Transcript();
  EXPECT_TRUE(whole) << received().size() << " of " << expected.size() << " bytes";
  EXPECT_EQ(received(), expected);
}

// The watch tries again against a server that does not take the
// connection; the user's Disconnect calls that try off at once instead of
// after the connect's bound, and the watch then reports the port idle.
TEST_F(LinkNetworkTest, DisconnectCallsOffTheWatchsReopenAtOnce) {
  const std::uint16_t port = FreeLocalPort();
  std::optional<PeerProcess> server = StartRfc2217HostileServer(port, "quiet-lines");
  ASSERT_TRUE(server->WaitListening(port)) << server->Transcript();
  ASSERT_TRUE(link->Connect(Rfc2217Name(port), kFast)) << link->OpenErrorText();
  server.reset();
  ASSERT_TRUE(WaitFor([&] { return !link->Port()->Probe(); }));
  const FullListener notAccepting(port);

  QTimer::singleShot(100ms, [&] { link->Disconnect(); });
  const auto started = std::chrono::steady_clock::now();
  link->CheckConnectTimer();
  EXPECT_LT(std::chrono::steady_clock::now() - started, 2500ms);
  EXPECT_FALSE(link->IsOpen());
  EXPECT_FALSE(link->WantsConnection());
  EXPECT_EQ(link->OpenError(), serial::PortError::Cancelled);
  EXPECT_EQ(reopenFailed, 0);
  EXPECT_EQ(watchIdle, 1);
}

}  // namespace
