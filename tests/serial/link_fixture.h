// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A serial link alone, without a window, on a real pseudo-terminal device:
// what it reports is recorded, and its time is the test clock's.
#include <QTimer>
#include <gtest/gtest.h>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "serial/link.h"
#include "serial/port.h"
#include "support/pty_device.h"
#include "support/test_seams.h"
#include "support/wait_for.h"

class LinkFixture : public ::testing::Test {
 protected:
  using Bytes = std::vector<std::uint8_t>;

  static constexpr serial::LineSettings kFast{
      .baudRate = 115200, .dataBits = 8, .stopBits = serial::StopBits::One};

  void SetUp() override { MakeLink(serial::Link::kDefaultWriteStallGrace); }

  void MakeLink(std::chrono::milliseconds writeStallGrace) {
    link = std::make_unique<serial::Link>(ports, clock, nullptr, writeStallGrace);
    serial::Link* const l = link.get();
    QObject::connect(l, &serial::Link::bytesReceived,
                     [this](std::size_t count) { received += count; });
    QObject::connect(l, &serial::Link::packetClosed, [this](const serial::ClosedPacket& packet) {
      packets.emplace_back(packet.bytes.begin(), packet.bytes.end());
      inputWaitingAfterPacket.push_back(link->InputWaiting());
    });
    QObject::connect(l, &serial::Link::bytesSent, [this](std::size_t count) { sent += count; });
    QObject::connect(l, &serial::Link::reopened, [this] { ++reopened; });
    QObject::connect(l, &serial::Link::reopenFailed, [this] { ++reopenFailed; });
    QObject::connect(l, &serial::Link::watchIdle, [this] { ++watchIdle; });
    QObject::connect(l, &serial::Link::reconnectSettled, [this] { ++settled; });
    QObject::connect(l, &serial::Link::sendsDrained, [this] { ++drained; });
  }

  void Connect(PtyDevice& to) { ASSERT_TRUE(link->Connect(to.LinkPath(), kFast)); }
  void Connect() { Connect(device); }

  QTimer* Timer(const char* name) const {
    auto* timer = link->findChild<QTimer*>(QString::fromLatin1(name));
    EXPECT_NE(timer, nullptr) << name;
    return timer;
  }

  // Waits, with the link's timers standing still, until the port holds
  // `count` received bytes that no poll has fetched yet.
  bool WaitForInput(std::size_t count) {
    return WaitFor([&] { return link->Port()->BytesWaiting() >= count; }, EventLoop::Stands);
  }
  // The device sends `text`; one poll fetches it.
  void Receive(std::string_view text) {
    device.Write(text);
    ASSERT_TRUE(WaitForInput(text.size()));
    link->RxTimerTimer();
  }
  // Polls with the clock moved on by `ms` first.
  void PollAfter(int ms) {
    clock.Advance(ms);
    link->RxTimerTimer();
  }
  // What the device reads while the event loop turns, until `count` bytes
  // have come (fewer on time-out).
  Bytes DeviceReads(std::size_t count) {
    Bytes arrived;
    WaitFor([&] {
      const Bytes taken = device.ReadAvailable();
      arrived.insert(arrived.end(), taken.begin(), taken.end());
      return arrived.size() >= count;
    });
    return arrived;
  }

  TestClock clock;
  TestPortSystem ports;
  PtyDevice device;
  std::unique_ptr<serial::Link> link;

  std::vector<std::string> packets;
  std::vector<bool> inputWaitingAfterPacket;
  std::size_t received = 0;
  std::size_t sent = 0;
  int reopened = 0;
  int reopenFailed = 0;
  int watchIdle = 0;
  int settled = 0;
  int drained = 0;
};
