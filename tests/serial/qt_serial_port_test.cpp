// SPDX-License-Identifier: GPL-3.0-or-later
// The real port against a real pseudo-terminal: every effect the link relies
// on, observed from the device's side.
#include <fcntl.h>
#include <grp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <numeric>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "serial/port_name.h"
#include "serial/qt_serial_port.h"
#include "support/pty_device.h"
#include "support/termios_requests.h"
#include "support/unique_fd.h"
#include "support/wait_for.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

Bytes AllByteValues() {
  Bytes bytes(256);
  std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
  return bytes;
}

// A pattern that shows any lost, doubled or swapped byte.
Bytes Pattern(std::size_t size) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<std::uint8_t>((i * 7 + i / 251) & 0xFF);
  }
  return bytes;
}

Bytes ReadAll(serial::SerialPort& port) {
  Bytes bytes(port.BytesWaiting());
  bytes.resize(port.Read(bytes));
  return bytes;
}

constexpr serial::LineSettings kFast{
    .baudRate = 115200, .dataBits = 8, .stopBits = serial::StopBits::One};

class QtSerialPortTest : public testing::Test {
 protected:
  void OpenDevice() {
    ASSERT_TRUE(port.Open(device.LinkPath()));
    ASSERT_TRUE(port.ApplySettings(kFast));
  }

  PtyDevice device;
  serial::QtSerialPort port;
};

TEST_F(QtSerialPortTest, OpensByLinkPathAndBySlavePath) {
  for (const std::string& path : {device.LinkPath(), device.SlavePath()}) {
    ASSERT_TRUE(port.Open(path)) << path;
    EXPECT_TRUE(port.IsOpen());
    EXPECT_TRUE(port.Probe());
    port.Close();
    EXPECT_FALSE(port.IsOpen());
  }
}

TEST(QtSerialPortByName, OpensAShortNameThroughItsDevTtyLink) {
  SKIP_WITHOUT_DEV_LINKS();
  PtyDevice device(PtyDevice::LinkPlace::DevTty);
  ASSERT_FALSE(device.ShortName().empty());
  ASSERT_EQ(serial::ResolvePortName(device.ShortName()), device.LinkPath());

  serial::QtSerialPort port;
  ASSERT_TRUE(port.Open(device.ShortName()));
  ASSERT_TRUE(port.ApplySettings(kFast));
  const Bytes hello = ToBytes("hello");
  port.Write(hello);
  EXPECT_EQ(device.ReadExactly(hello.size()), hello);
}

TEST(QtSerialPortOpen, FailsWithoutATerminalDevice) {
  using serial::PortError;
  const auto folder = std::filesystem::temp_directory_path() /
                      ("serival-open-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto plainFile = folder / "plain";
  std::ofstream(plainFile) << "not a terminal";

  struct Case {
    std::string name;
    PortError error;
  } const cases[] = {
      {std::string(), PortError::NoDevice},
      {(folder / "missing").string(), PortError::NoDevice},
      {plainFile.string(), PortError::Other},
      {folder.string(), PortError::Other},
  };
  serial::QtSerialPort port;
  for (const Case& c : cases) {
    EXPECT_FALSE(port.Open(c.name)) << '"' << c.name << '"';
    EXPECT_FALSE(port.IsOpen()) << c.name;
    EXPECT_EQ(port.Error(), c.error) << c.name << ": " << port.ErrorText();
    // What the system says stands in the message where no cause is named.
    if (c.error == PortError::Other) {
      EXPECT_FALSE(port.ErrorText().empty()) << c.name;
    }
  }
  std::filesystem::remove_all(folder);
}

TEST_F(QtSerialPortTest, SecondPortCannotOpenTheDeviceWhileTheFirstHoldsIt) {
  OpenDevice();
  serial::QtSerialPort second;
  EXPECT_FALSE(second.Open(device.LinkPath()));
  EXPECT_EQ(second.Error(), serial::PortError::InUse);
  // The same device under its own name is still the same device.
  EXPECT_FALSE(second.Open(device.SlavePath()));
  EXPECT_EQ(second.Error(), serial::PortError::InUse);
  EXPECT_FALSE(second.IsOpen());
  EXPECT_TRUE(port.Probe());

  port.Close();
  EXPECT_TRUE(second.Open(device.LinkPath()));
  EXPECT_EQ(second.Error(), serial::PortError::None);
}

// A device the user may not read and write, as a serial adapter is for a
// user outside its group. Root may open anything, so then a child process
// gives up root first; otherwise the device's rights are taken away.
TEST_F(QtSerialPortTest, DeviceTheUserMayNotUseSaysNoPermission) {
  const std::string path = device.SlavePath();
  const auto openUnprivileged = [&path]() -> int {
    if (::geteuid() != 0) {
      if (::chmod(path.c_str(), 0) != 0) return -1;
      serial::QtSerialPort port;
      return port.Open(path) ? -2 : static_cast<int>(port.Error());
    }
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
      constexpr uid_t kNobody = 65534;
      if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
        ::_exit(100);
      }
      serial::QtSerialPort port;
      ::_exit(port.Open(path) ? 101 : static_cast<int>(port.Error()));
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  };
  EXPECT_EQ(openUnprivileged(), static_cast<int>(serial::PortError::NoPermission));
}

// Each setting as the terminal sees it: the baud rate and the stop-bit flag,
// and flow control off.
TEST_F(QtSerialPortTest, AppliesLineSettingsOrRefusesThem) {
  using serial::StopBits;
  struct Case {
    std::int32_t baud;
    std::int32_t bits;
    StopBits stop;
    bool accepted;
    speed_t speed;
    bool stopFlag;
  } const cases[] = {
      {1200, 8, StopBits::One, true, B1200, false},
      {9600, 8, StopBits::Two, true, B9600, true},
      {57600, 8, StopBits::One, true, B57600, false},
      {115200, 8, StopBits::Two, true, B115200, true},
      // Settings no line can have, whatever the device.
      {4800, 8, StopBits::OneAndHalf, false, B0, false},
      {4800, 5, StopBits::Two, false, B0, false},
      {38400, 4, StopBits::One, false, B0, false},
      {38400, 9, StopBits::One, false, B0, false},
      {0, 8, StopBits::One, false, B0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.baud << " baud, " << c.bits << " bits, stop code "
                                    << static_cast<int>(c.stop));
    ASSERT_TRUE(port.Open(device.LinkPath()));
    ASSERT_EQ(port.ApplySettings({.baudRate = c.baud, .dataBits = c.bits, .stopBits = c.stop}),
              c.accepted);
    EXPECT_EQ(port.Error(),
              c.accepted ? serial::PortError::None : serial::PortError::SettingsRefused);
    if (c.accepted) {
      const termios line = device.TerminalSettings();
      EXPECT_EQ(cfgetospeed(&line), c.speed);
      EXPECT_EQ((line.c_cflag & CSTOPB) != 0, c.stopFlag);
      EXPECT_EQ(line.c_cflag & (CRTSCTS | PARENB), 0u);
      EXPECT_EQ(line.c_iflag & (IXON | IXOFF), 0u);
    }
    // The link closes a port whose settings were refused; it must then be
    // free for the next try.
    port.Close();
  }
  OpenDevice();
  const Bytes ping = ToBytes("ping");
  port.Write(ping);
  EXPECT_EQ(device.ReadExactly(ping.size()), ping);
}

// A pseudo-terminal carries 8-bit characters only; whether it takes fewer
// data bits (and quietly keeps 8) or refuses them depends on the kernel. An
// accepted setting keeps its stop-bit flag, and a refused one leaves the
// device free for the next try.
TEST_F(QtSerialPortTest, FewerDataBitsAreTakenOrRefusedCleanly) {
  using serial::StopBits;
  struct Case {
    std::int32_t bits;
    StopBits stop;
    bool stopFlag;
  } const cases[] = {
      {5, StopBits::One, false},
      {5, StopBits::OneAndHalf, true},
      {6, StopBits::Two, true},
      {7, StopBits::One, false},
  };
  std::string outcome;
  for (const auto& c : cases) {
    ASSERT_TRUE(port.Open(device.LinkPath()));
    const bool accepted =
        port.ApplySettings({.baudRate = 9600, .dataBits = c.bits, .stopBits = c.stop});
    if (accepted) {
      EXPECT_EQ((device.TerminalSettings().c_cflag & CSTOPB) != 0, c.stopFlag) << c.bits;
    }
    outcome += std::to_string(c.bits) + " bits stop code " +
               std::to_string(static_cast<int>(c.stop)) + (accepted ? ": taken; " : ": refused; ");
    port.Close();
  }
  RecordProperty("pseudo_terminal_data_bits", outcome);
  OpenDevice();
  const Bytes ping = ToBytes("ping");
  port.Write(ping);
  EXPECT_EQ(device.ReadExactly(ping.size()), ping);
}

TEST_F(QtSerialPortTest, ApplySettingsFailsWhenClosedOrGone) {
  EXPECT_FALSE(port.ApplySettings(kFast));
  OpenDevice();
  device.Unplug();
  EXPECT_FALSE(port.ApplySettings(kFast));
}

TEST_F(QtSerialPortTest, ReceivesEveryByteValueUnchanged) {
  OpenDevice();
  const Bytes sent = AllByteValues();
  device.Write(sent);
  ASSERT_TRUE(WaitFor([&] { return port.BytesWaiting() == sent.size(); }));
  Bytes received(sent.size() + 10);
  received.resize(port.Read(received));
  EXPECT_EQ(received, sent);
  EXPECT_EQ(port.BytesWaiting(), 0u);
}

TEST_F(QtSerialPortTest, ReadIntoASmallSpanLeavesTheRestWaiting) {
  OpenDevice();
  device.Write("0123456789");
  ASSERT_TRUE(WaitFor([&] { return port.BytesWaiting() == 10; }));
  Bytes first(4);
  EXPECT_EQ(port.Read(first), 4u);
  EXPECT_EQ(first, ToBytes("0123"));
  EXPECT_EQ(port.BytesWaiting(), 6u);
  EXPECT_EQ(ReadAll(port), ToBytes("456789"));
}

TEST_F(QtSerialPortTest, KeepsOrderOfBytesFetchedEarlierAndBytesStillInTheDriver) {
  OpenDevice();
  device.Write("first,");
  ASSERT_TRUE(WaitFor([&] { return port.BytesWaiting() == 6; }));
  device.Write("second");
  ASSERT_TRUE(WaitFor([&] { return port.BytesWaiting() == 12; }));
  EXPECT_EQ(ReadAll(port), ToBytes("first,second"));
}

// A device that sends faster than the link reads: the port object holds no
// more than its read-ahead, the rest waits in the driver, and a reader that
// sleeps until the notifier wakes it (as the receive poll does) still gets
// every byte in order.
TEST_F(QtSerialPortTest, ReadAheadIsCappedAndEveryByteStillArrivesInOrder) {
  bool notified = false;
  port.SetInputNotifier([&notified] { notified = true; });
  OpenDevice();
  const Bytes sent = Pattern(8 * serial::QtSerialPort::kReadAheadBytes);
  bool written = false;
  std::thread deviceSide([&] {
    try {
      device.Write(sent, 30s);
      written = true;
    } catch (const std::exception&) {
    }
  });

  Bytes received;
  std::size_t mostWaiting = 0;
  bool reading = false;
  const bool complete = WaitFor(
      [&] {
        // Woken by the notifier, the reader takes at most one buffer's worth
        // per turn while input waits, then sleeps again.
        reading = reading || std::exchange(notified, false);
        if (reading) {
          const std::size_t waiting = port.BytesWaiting();
          mostWaiting = std::max(mostWaiting, waiting);
          Bytes chunk(std::min<std::size_t>(waiting, 2048));
          chunk.resize(port.Read(chunk));
          received.insert(received.end(), chunk.begin(), chunk.end());
          reading = port.BytesWaiting() > 0;
        }
        return received.size() >= sent.size();
      },
      EventLoop::Turns, 20s);
  deviceSide.join();
  EXPECT_TRUE(complete);
  EXPECT_TRUE(written);
  EXPECT_EQ(received, sent);
  EXPECT_LE(mostWaiting, static_cast<std::size_t>(serial::QtSerialPort::kReadAheadBytes));
}

TEST_F(QtSerialPortTest, WriteHandsTheBytesOverWithoutWaitingForTheDevice) {
  OpenDevice();
  // Far more than the pseudo-terminal takes while the device reads nothing:
  // the write returns at once, and the port holds what the driver has not
  // taken yet, handing it on as the event loop turns.
  const Bytes sent = Pattern(256 * 1024);
  ASSERT_TRUE(port.Write(sent));
  const std::optional<std::size_t> pending = port.PendingOutput();
  ASSERT_TRUE(pending.has_value());
  EXPECT_GT(*pending, 0u);
  Bytes arrived;
  EXPECT_TRUE(WaitFor([&] {
    const Bytes taken = device.ReadAvailable();
    arrived.insert(arrived.end(), taken.begin(), taken.end());
    return arrived.size() >= sent.size();
  }));
  EXPECT_EQ(arrived, sent);
  EXPECT_TRUE(WaitFor([&] { return port.PendingOutput() == std::size_t{0}; }));
}

TEST_F(QtSerialPortTest, WriteToAnUnpluggedDeviceReturns) {
  OpenDevice();
  device.Unplug();
  port.Write(Pattern(4096));
  EXPECT_FALSE(port.Probe());
}

TEST_F(QtSerialPortTest, PurgeDropsInputAlreadyFetched) {
  OpenDevice();
  device.Write("stale");
  ASSERT_TRUE(WaitFor([&] { return port.BytesWaiting() == 5; }));
  port.Purge();
  EXPECT_EQ(port.BytesWaiting(), 0u);
  device.Write("fresh");
  ASSERT_TRUE(WaitFor([&] { return port.BytesWaiting() == 5; }));
  EXPECT_EQ(ReadAll(port), ToBytes("fresh"));
}

TEST_F(QtSerialPortTest, PurgeDropsInputTheDriverStillHolds) {
  // A second handle on the terminal shows the driver's queue without taking
  // from it, so the bytes are still in the driver when the purge comes. It is
  // opened first: once the port holds the terminal exclusively, only root
  // could open another handle.
  const UniqueFd observer(::open(device.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK));
  ASSERT_TRUE(observer.Valid());
  OpenDevice();
  const auto driverQueue = [&] {
    int queued = -1;
    ::ioctl(observer.Get(), FIONREAD, &queued);
    return queued;
  };
  device.Write("stale");
  ASSERT_TRUE(WaitFor([&] { return driverQueue() == 5; }, EventLoop::Stands));
  port.Purge();
  EXPECT_EQ(driverQueue(), 0);
  EXPECT_EQ(port.BytesWaiting(), 0u);
}

TEST_F(QtSerialPortTest, PurgeAfterACompletedWriteLosesNoneOfItsBytes) {
  OpenDevice();
  // A pseudo-terminal hands written bytes to the other side a moment later;
  // a purge straight after the write (the next send's) must not catch them
  // on the way. Many rounds, since the hand-over races the purge.
  Bytes sent;
  Bytes arrived;
  for (int round = 0; round < 300; ++round) {
    const Bytes packet = Pattern(64 + round % 64);
    port.Write(packet);
    port.Purge();
    sent.insert(sent.end(), packet.begin(), packet.end());
    const Bytes taken = device.ReadAvailable();
    arrived.insert(arrived.end(), taken.begin(), taken.end());
  }
  const Bytes rest = device.ReadExactly(sent.size() - arrived.size(), 1s);
  arrived.insert(arrived.end(), rest.begin(), rest.end());
  EXPECT_EQ(arrived.size(), sent.size());
  EXPECT_EQ(arrived, sent);
}

TEST_F(QtSerialPortTest, ProbeHoldsForAnIdlePortAndFailsOnceUnplugged) {
  OpenDevice();
  EXPECT_TRUE(port.Probe());
  device.Write("x");
  ASSERT_TRUE(WaitFor([&] { return port.BytesWaiting() == 1; }));
  EXPECT_TRUE(port.Probe());
  ReadAll(port);
  port.Write(ToBytes("y"));
  device.ReadExactly(1);
  EXPECT_TRUE(port.Probe());

  device.Unplug();
  EXPECT_TRUE(WaitFor([&] { return !port.Probe(); }));
  EXPECT_EQ(port.BytesWaiting(), 0u);
  Bytes span(8);
  EXPECT_EQ(port.Read(span), 0u);
}

// A device plugged back and reopened: the probe holds and bytes pass both ways.
void ExpectBytesPassBothWays(serial::QtSerialPort& port, PtyDevice& device) {
  EXPECT_TRUE(port.Probe());
  port.Write(ToBytes("again"));
  EXPECT_EQ(device.ReadExactly(5), ToBytes("again"));
  device.Write("back");
  ASSERT_TRUE(WaitFor([&] { return port.BytesWaiting() == 4; }));
  EXPECT_EQ(ReadAll(port), ToBytes("back"));
}

// How often the event loop wakes up while it runs for `span` with nothing to
// do but a quiet port: a handful of times for its own timer, where a watched
// hung-up line wakes it thousands of times.
int EventLoopWakeUps(std::chrono::milliseconds span) {
  int wakeUps = 0;
  QEventLoop loop;
  const QMetaObject::Connection counting = QObject::connect(
      QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, [&] { ++wakeUps; });
  QTimer::singleShot(span, &loop, &QEventLoop::quit);
  loop.exec();
  QObject::disconnect(counting);
  return wakeUps;
}

TEST_F(QtSerialPortTest, HungUpLineCostsNothingUntilClosedAndTheDeviceReopens) {
  constexpr int kQuiet = 50;
  int notified = 0;
  port.SetInputNotifier([&notified] { ++notified; });
  OpenDevice();
  EXPECT_LT(EventLoopWakeUps(200ms), kQuiet) << "an idle port";

  device.Write("last");
  ASSERT_TRUE(WaitFor([&] { return notified > 0; }));
  device.Unplug();
  EXPECT_LT(EventLoopWakeUps(200ms), kQuiet) << "just unplugged";
  EXPECT_FALSE(port.Probe());
  EXPECT_TRUE(port.IsOpen()) << "the handle stays until it is closed";
  // What came before the hang-up is still there to read.
  EXPECT_EQ(ReadAll(port), ToBytes("last"));
  EXPECT_EQ(ReadAll(port), Bytes());
  EXPECT_LT(EventLoopWakeUps(200ms), kQuiet) << "after reading";

  port.Purge();
  port.Write(ToBytes("lost"));  // fails quietly
  EXPECT_LT(EventLoopWakeUps(200ms), kQuiet) << "after a send";
  EXPECT_FALSE(port.Probe());

  port.Close();
  device.PlugBack();
  OpenDevice();
  ExpectBytesPassBothWays(port, device);
}

TEST(QtSerialPortReconnect, ReopensTheSameNameAfterThePlugComesBack) {
  SKIP_WITHOUT_DEV_LINKS();
  PtyDevice device(PtyDevice::LinkPlace::DevTty);
  serial::QtSerialPort port;
  ASSERT_TRUE(port.Open(device.ShortName()));
  ASSERT_TRUE(port.ApplySettings(kFast));

  device.Unplug();
  ASSERT_TRUE(WaitFor([&] { return !port.Probe(); }));
  port.Close();
  EXPECT_FALSE(port.Open(device.ShortName()));  // nothing behind the link

  device.PlugBack();
  ASSERT_TRUE(port.Open(device.ShortName()));
  ASSERT_TRUE(port.ApplySettings(kFast));
  ExpectBytesPassBothWays(port, device);
}

TEST_F(QtSerialPortTest, CloseEndsTheProbeAndIsHarmlessTwice) {
  OpenDevice();
  port.Close();
  EXPECT_FALSE(port.IsOpen());
  EXPECT_FALSE(port.Probe());
  port.Close();
  EXPECT_FALSE(port.Probe());
  // The device is free again.
  EXPECT_TRUE(port.Open(device.LinkPath()));
}

TEST(QtSerialPortUnopened, EveryOperationIsHarmless) {
  serial::QtSerialPort port;
  EXPECT_FALSE(port.IsOpen());
  EXPECT_FALSE(port.Probe());
  EXPECT_FALSE(port.ApplySettings(kFast));
  EXPECT_EQ(port.BytesWaiting(), 0u);
  Bytes span(16);
  EXPECT_EQ(port.Read(span), 0u);
  port.Write(ToBytes("nothing"));
  port.Purge();
  port.Close();
  EXPECT_FALSE(port.IsOpen());
}

TEST(QtPortSystem, MakesWorkingPortsAndListsOpenableNames) {
  serial::QtPortSystem system;
  PtyDevice device;
  const auto port = system.CreatePort(device.LinkPath());
  ASSERT_TRUE(port->Open(device.LinkPath()));
  EXPECT_TRUE(port->Probe());
  // Whatever this machine has, each listed name must lead back to a device.
  for (const auto& listing : system.ListPorts()) {
    EXPECT_TRUE(std::filesystem::exists(serial::ResolvePortName(listing.name))) << listing.name;
  }
}

}  // namespace

TEST_F(QtSerialPortTest, NotifiesWhenInputArrivesWithoutBeingPolled) {
  int notified = 0;
  port.SetInputNotifier([&notified] { ++notified; });
  OpenDevice();
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(notified, 0);  // a silent line wakes nobody
  device.Write(ToBytes("OK\r\n"));
  ASSERT_TRUE(WaitFor([&] { return notified > 0; }));
  EXPECT_EQ(ReadAll(port), ToBytes("OK\r\n"));
}

// Parity and flow control as the device gets them. A pseudo-terminal keeps
// every flag but the parity flag itself, which the request shows. Mark and
// space parity use the stick flag; even parity after them must not keep it,
// or the line would carry space parity.
TEST_F(QtSerialPortTest, ParityAndFlowControlReachTheDeviceInAnyOrder) {
  using serial::FlowControl;
  using serial::Parity;
  const PseudoTerminalsKeepParity keepParity;
  struct Case {
    Parity parity;
    FlowControl flow;
    tcflag_t parityFlags;  // PARODD and CMSPAR as the device holds them
    bool rtsCts;
    bool xonXoff;
  } const cases[] = {
      {Parity::Mark, FlowControl::None, PARODD | CMSPAR, false, false},
      {Parity::Even, FlowControl::RtsCts, 0, true, false},
      {Parity::Space, FlowControl::XonXoff, CMSPAR, false, true},
      {Parity::Odd, FlowControl::None, PARODD, false, false},
      {Parity::Mark, FlowControl::RtsCts, PARODD | CMSPAR, true, false},
      {Parity::Odd, FlowControl::XonXoff, PARODD, false, true},
      {Parity::Space, FlowControl::None, CMSPAR, false, false},
      {Parity::Even, FlowControl::None, 0, false, false},
      {Parity::None, FlowControl::None, 0, false, false},
  };
  OpenDevice();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "parity " << static_cast<int>(c.parity) << ", flow "
                                    << static_cast<int>(c.flow));
    ForgetTermiosRequests();
    ASSERT_TRUE(port.ApplySettings({.baudRate = 9600,
                                    .dataBits = 8,
                                    .stopBits = serial::StopBits::One,
                                    .parity = c.parity,
                                    .flowControl = c.flow}))
        << port.ErrorText();
    const std::optional<termios> asked = LastParityRequest(device.SlavePath());
    EXPECT_EQ(asked.has_value(), c.parity != Parity::None);
    const termios line = device.TerminalSettings();
    if (c.parity != Parity::None) {
      EXPECT_EQ(line.c_cflag & (PARODD | CMSPAR), c.parityFlags);
      // QSerialPort's own request may still carry the stick flag of the
      // parity before; the device is left without it.
      if (asked) {
        EXPECT_EQ(asked->c_cflag & PARODD, c.parityFlags & PARODD);
      }
    } else {
      EXPECT_EQ(line.c_cflag & CMSPAR, 0u);
    }
    EXPECT_EQ((line.c_cflag & CRTSCTS) != 0, c.rtsCts);
    EXPECT_EQ(line.c_iflag & (IXON | IXOFF), c.xonXoff ? (IXON | IXOFF) : 0u);
  }
}
