// SPDX-License-Identifier: GPL-3.0-or-later
// The network ports against real peers the tests start on 127.0.0.1: ser2net
// in raw mode in front of a pseudo-terminal device for tcp://, pyserial's
// RFC 2217 server around a loop-back port for rfc2217://, and small servers
// of the tests' own for the failures.

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "serial/qt_network_port.h"
#include "serial/qt_rfc2217_port.h"
#include "serial/qt_serial_port.h"
#include "serial/qt_tcp_port.h"
#include "support/peer_process.h"
#include "support/pty_device.h"
#include "support/unique_fd.h"
#include "support/wait_for.h"

namespace {

using namespace std::chrono_literals;
using serial::PortError;
using Bytes = std::vector<std::uint8_t>;

Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Every byte value, then the runs a Telnet layer could mistake: IAC IAC,
// CR NUL, CR LF, IAC at the end.
Bytes EveryByteValue() {
  Bytes bytes(256);
  std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
  bytes.insert(bytes.end(), {0xFF, 0xFF, 0x0D, 0x00, 0x0D, 0x0A, 0xFF, 0xF0, 0xFF, 0xFA, 0xFF});
  return bytes;
}

std::string TcpName(std::uint16_t port) { return "tcp://127.0.0.1:" + std::to_string(port); }
std::string Rfc2217Name(std::uint16_t port) {
  return "rfc2217://127.0.0.1:" + std::to_string(port);
}

// What the port receives until `count` bytes have come (the event loop turns
// meanwhile); fewer when they do not come in time.
Bytes ReceiveFromPort(serial::SerialPort& port, std::size_t count) {
  Bytes received;
  WaitFor([&] {
    Bytes chunk(port.BytesWaiting());
    chunk.resize(port.Read(chunk));
    received.insert(received.end(), chunk.begin(), chunk.end());
    return received.size() >= count;
  });
  return received;
}

// What the device receives until `count` bytes have come.
Bytes ReceiveOnDevice(PtyDevice& device, std::size_t count) {
  Bytes received;
  WaitFor([&] {
    const Bytes chunk = device.ReadAvailable();
    received.insert(received.end(), chunk.begin(), chunk.end());
    return received.size() >= count;
  });
  return received;
}

// Short bounds for the failures that only end when a bound passes.
constexpr serial::NetworkTimeouts kShortTimeouts{.connect = 300ms, .answer = 300ms};

// --- tcp:// through ser2net in front of a pseudo-terminal device

class TcpPortTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ser2net.WaitListening(port)) << ser2net.Transcript();
  }

  void OpenPort() {
    ASSERT_TRUE(tcp.Open(TcpName(port))) << tcp.ErrorText();
    ASSERT_TRUE(tcp.ApplySettings(serial::LineSettings{.baudRate = 9600}));
  }

  PtyDevice device;
  const std::uint16_t port = FreeLocalPort();
  PeerProcess ser2net = StartSer2NetRaw(device.SlavePath(), port);
  serial::QtTcpPort tcp;
};

TEST_F(TcpPortTest, ExchangesCommandAndAnswerWithTheDevice) {
  int inputNotices = 0;
  tcp.SetInputNotifier([&] { ++inputNotices; });
  OpenPort();
  EXPECT_EQ(tcp.Error(), PortError::None);
  EXPECT_TRUE(tcp.Probe());

  ASSERT_TRUE(tcp.Write(ToBytes("AT\r")));
  EXPECT_EQ(ReceiveOnDevice(device, 3), ToBytes("AT\r"));
  EXPECT_TRUE(WaitFor([&] { return tcp.PendingOutput() == std::size_t{0}; }));

  device.Write("OK\r\n");
  EXPECT_EQ(ReceiveFromPort(tcp, 4), ToBytes("OK\r\n"));
  EXPECT_GT(inputNotices, 0);
}

TEST_F(TcpPortTest, PassesEveryByteValueBothWays) {
  OpenPort();
  const Bytes bytes = EveryByteValue();
  ASSERT_TRUE(tcp.Write(bytes));
  EXPECT_EQ(ReceiveOnDevice(device, bytes.size()), bytes);
  device.Write(bytes);
  EXPECT_EQ(ReceiveFromPort(tcp, bytes.size()), bytes);
}

TEST_F(TcpPortTest, HasNoModemLinesAndThatIsNoError) {
  OpenPort();
  EXPECT_FALSE(tcp.SetDtr(true));
  EXPECT_FALSE(tcp.SetRts(true));
  EXPECT_FALSE(tcp.SetBreak(true));
  EXPECT_EQ(tcp.ReadModemLines(), std::nullopt);
  EXPECT_EQ(tcp.Error(), PortError::None);
  EXPECT_TRUE(tcp.Probe());
}

TEST_F(TcpPortTest, PurgeDropsWhatCameBefore) {
  OpenPort();
  device.Write("stale");
  ASSERT_TRUE(WaitFor([&] { return tcp.BytesWaiting() == 5; }));
  tcp.Purge();
  EXPECT_EQ(tcp.BytesWaiting(), 0u);
  device.Write("OK");
  EXPECT_EQ(ReceiveFromPort(tcp, 2), ToBytes("OK"));
}

// Beyond the read-ahead the bytes wait in the system's buffers: none is lost
// and the port holds no more than its cap.
TEST_F(TcpPortTest, ReadsAheadNoFurtherThanItsCapAndLosesNothing) {
  OpenPort();
  Bytes flood(4 * serial::QtNetworkPort::kReadAheadBytes);
  for (std::size_t i = 0; i < flood.size(); ++i) flood[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  device.Write(flood);
  const auto cap = static_cast<std::size_t>(serial::QtNetworkPort::kReadAheadBytes);
  ASSERT_TRUE(WaitFor([&] { return tcp.BytesWaiting() == cap; }));
  QCoreApplication::processEvents();
  EXPECT_EQ(tcp.BytesWaiting(), cap);
  EXPECT_EQ(ReceiveFromPort(tcp, flood.size()), flood);
}

TEST_F(TcpPortTest, ProbeFailsOnceTheServerHasGoneAndAnOpenWorksWhenItIsBack) {
  OpenPort();
  ser2net.Stop();
  ASSERT_TRUE(WaitFor([&] { return !tcp.Probe(); }));
  EXPECT_TRUE(tcp.IsOpen());  // until closed, as a vanished serial device
  EXPECT_FALSE(tcp.Write(ToBytes("AT\r")));
  EXPECT_EQ(tcp.PendingOutput(), std::nullopt);
  EXPECT_FALSE(tcp.ApplySettings(serial::LineSettings{}));
  tcp.Close();
  EXPECT_FALSE(tcp.Open(TcpName(port)));
  EXPECT_EQ(tcp.Error(), PortError::ConnectionRefused);

  ser2net = StartSer2NetRaw(device.SlavePath(), port);
  ASSERT_TRUE(ser2net.WaitListening(port)) << ser2net.Transcript();
  OpenPort();
  ASSERT_TRUE(tcp.Write(ToBytes("AT\r")));
  EXPECT_EQ(ReceiveOnDevice(device, 3), ToBytes("AT\r"));
}

// --- failures to open, with their causes

TEST(NetworkPortOpen, NamesWhyItFails) {
  const FullListener full;
  const ScriptedServer silent;
  constexpr std::uint8_t IAC = 255, DONT = 254, DO = 253, WILL = 251;
  const ScriptedServer refusing({IAC, DONT, 44, IAC, DO, 0, IAC, WILL, 0});
  const ScriptedServer hangingUp({IAC, DO, 0}, ScriptedServer::Then::HangUp);
  const std::uint16_t nobody = FreeLocalPort();
  // A label longer than 63 characters is no host name: it fails before any
  // name server would be asked.
  const std::string unnamed = "tcp://" + std::string(64, 'a') + ".invalid:23";
  struct Case {
    std::string name;
    PortError error;
  } const cases[] = {
      {"tcp://127.0.0.1", PortError::BadNetworkName},
      {"rfc2217://127.0.0.1:0", PortError::BadNetworkName},
      {"tcp://[::::]:23", PortError::BadNetworkName},
      {TcpName(nobody), PortError::ConnectionRefused},
      {Rfc2217Name(nobody), PortError::ConnectionRefused},
      {unnamed, PortError::HostNotFound},
      {TcpName(full.Port()), PortError::TimedOut},
      {Rfc2217Name(full.Port()), PortError::TimedOut},
      // Connected, but no Telnet answer, or the COM port option refused.
      {Rfc2217Name(silent.Port()), PortError::NoPortControl},
      {Rfc2217Name(refusing.Port()), PortError::NoPortControl},
      {Rfc2217Name(hangingUp.Port()), PortError::ConnectionClosed},
  };
  for (const Case& c : cases) {
    const serial::NetworkProtocol protocol = serial::NetworkProtocolOf(c.name).value();
    std::unique_ptr<serial::SerialPort> port;
    if (protocol == serial::NetworkProtocol::Rfc2217) {
      port = std::make_unique<serial::QtRfc2217Port>(kShortTimeouts);
    } else {
      port = std::make_unique<serial::QtTcpPort>(kShortTimeouts);
    }
    EXPECT_FALSE(port->Open(c.name)) << c.name;
    EXPECT_EQ(port->Error(), c.error) << c.name << ": " << port->ErrorText();
    EXPECT_FALSE(port->IsOpen()) << c.name;
    EXPECT_FALSE(port->Probe()) << c.name;
    if (c.error == PortError::ConnectionRefused || c.error == PortError::HostNotFound) {
      EXPECT_FALSE(port->ErrorText().empty()) << c.name;
    }
  }
}

TEST(NetworkPortOpen, APortGoneDuringItsOwnOpenEndsTheOpenSafely) {
  const ScriptedServer silent;
  auto port = std::make_unique<serial::QtRfc2217Port>(serial::NetworkTimeouts{.answer = 10s});
  serial::SerialPort* const opening = port.get();
  // As the window's watch might, in a timer that runs while the open waits.
  QTimer::singleShot(50ms, [&] { port.reset(); });
  EXPECT_FALSE(opening->Open(Rfc2217Name(silent.Port())));
  EXPECT_EQ(port, nullptr);
}

TEST(QtPortSystem, MakesTheTransportOfTheName) {
  serial::QtPortSystem system;
  EXPECT_NE(dynamic_cast<serial::QtTcpPort*>(system.CreatePort("tcp://host:23").get()), nullptr);
  EXPECT_NE(dynamic_cast<serial::QtTcpPort*>(system.CreatePort("TCP://bad").get()), nullptr);
  EXPECT_NE(dynamic_cast<serial::QtRfc2217Port*>(system.CreatePort("rfc2217://host:23").get()),
            nullptr);
  for (const char* name : {"USB0", "COM1", "/dev/ttyS0", "tcp:/host:23", ""}) {
    EXPECT_NE(dynamic_cast<serial::QtSerialPort*>(system.CreatePort(name).get()), nullptr) << name;
  }
}

// --- rfc2217:// through pyserial's server around a loop-back port

class Rfc2217PortTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.WaitListening(port)) << server.Transcript();
  }

  // The lines the server has written since the last call.
  std::vector<std::string> NewServerLines() {
    const std::vector<std::string>& lines = server.OutputLines();
    std::vector<std::string> fresh(lines.begin() + static_cast<std::ptrdiff_t>(seen), lines.end());
    seen = lines.size();
    return fresh;
  }

  // Waits until the server has said each of `expected` since the last call.
  void ExpectServerSays(const std::vector<std::string>& expected) {
    const std::size_t from = seen;
    for (const std::string& line : expected) {
      EXPECT_TRUE(server.WaitForLine(line, from)) << line << "\n" << server.Transcript();
    }
    seen = server.OutputLines().size();
  }

  const std::uint16_t port = FreeLocalPort();
  PeerProcess server = StartRfc2217LoopbackServer(port, {230400});
  std::size_t seen = 0;
  serial::QtRfc2217Port rfc;
};

TEST_F(Rfc2217PortTest, SetsTheLineOnTheRemotePort) {
  ASSERT_TRUE(rfc.Open(Rfc2217Name(port))) << rfc.ErrorText();
  // As on a local port: DTR and RTS off until told otherwise.
  ExpectServerSays({"connected", "dtr False", "rts False"});

  using serial::FlowControl;
  using serial::Parity;
  using serial::StopBits;
  struct Case {
    serial::LineSettings settings;
    std::vector<std::string> said;
  } const cases[] = {
      {{.baudRate = 9600, .dataBits = 8, .stopBits = StopBits::One},
       {"baudrate 9600", "bytesize 8", "parity N", "stopbits 1", "xonxoff False", "rtscts False"}},
      {{19200, 7, StopBits::Two, Parity::Even, FlowControl::RtsCts},
       {"baudrate 19200", "bytesize 7", "parity E", "stopbits 2", "rtscts True"}},
      {{115200, 5, StopBits::OneAndHalf, Parity::Odd, FlowControl::XonXoff},
       {"baudrate 115200", "bytesize 5", "parity O", "stopbits 1.5", "xonxoff True"}},
      {{1200, 6, StopBits::One, Parity::Mark, FlowControl::None},
       {"baudrate 1200", "bytesize 6", "parity M", "stopbits 1", "xonxoff False", "rtscts False"}},
      {{57600, 8, StopBits::One, Parity::Space, FlowControl::None},
       {"baudrate 57600", "bytesize 8", "parity S"}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(rfc.ApplySettings(c.settings)) << c.settings.baudRate;
    EXPECT_EQ(rfc.Error(), PortError::None);
    ExpectServerSays(c.said);
  }

  EXPECT_TRUE(rfc.SetDtr(true));
  ExpectServerSays({"dtr True"});
  EXPECT_TRUE(rfc.SetRts(true));
  ExpectServerSays({"rts True"});
  EXPECT_TRUE(rfc.SetBreak(true));
  ExpectServerSays({"break_condition True"});
  EXPECT_TRUE(rfc.SetBreak(false));
  EXPECT_TRUE(rfc.SetDtr(false));
  ExpectServerSays({"break_condition False", "dtr False"});
}

TEST_F(Rfc2217PortTest, ASettingTheServerRefusesFailsWithItsCause) {
  ASSERT_TRUE(rfc.Open(Rfc2217Name(port))) << rfc.ErrorText();
  EXPECT_FALSE(rfc.ApplySettings(serial::LineSettings{.baudRate = 230400}));
  EXPECT_EQ(rfc.Error(), PortError::SettingsRefused);
  // The port stays usable with settings the server takes.
  EXPECT_TRUE(rfc.ApplySettings(serial::LineSettings{.baudRate = 115200}));
  EXPECT_EQ(rfc.Error(), PortError::None);
}

TEST_F(Rfc2217PortTest, BytesComeBackThroughTheLoopEveryValueIncluded) {
  int inputNotices = 0;
  rfc.SetInputNotifier([&] { ++inputNotices; });
  ASSERT_TRUE(rfc.Open(Rfc2217Name(port))) << rfc.ErrorText();
  ASSERT_TRUE(rfc.ApplySettings(serial::LineSettings{.baudRate = 115200}));

  ASSERT_TRUE(rfc.Write(ToBytes("AT\r")));
  EXPECT_EQ(ReceiveFromPort(rfc, 3), ToBytes("AT\r"));
  EXPECT_GT(inputNotices, 0);

  const Bytes bytes = EveryByteValue();
  rfc.Purge();
  ASSERT_TRUE(rfc.Write(bytes));
  EXPECT_EQ(ReceiveFromPort(rfc, bytes.size()), bytes);
  EXPECT_TRUE(WaitFor([&] { return rfc.PendingOutput() == std::size_t{0}; }));
}

// With the read-ahead full, the server's answer to a request comes behind
// more data than the port reads ahead for the link: while the answer is
// awaited the port reads on, finds it without a reader, and keeps every
// byte before it for the link.
TEST_F(Rfc2217PortTest, AnAnswerBehindAFullReadAheadIsFoundAndTheDataBeforeItKept) {
  serial::QtRfc2217Port shortWaits(kShortTimeouts);
  ASSERT_TRUE(shortWaits.Open(Rfc2217Name(port))) << shortWaits.ErrorText();
  ASSERT_TRUE(shortWaits.ApplySettings(serial::LineSettings{.baudRate = 115200}));
  const auto readAhead = static_cast<std::size_t>(serial::QtNetworkPort::kReadAheadBytes);
  const Bytes echoed(readAhead + 4096, 'x');
  ASSERT_TRUE(shortWaits.Write(echoed));
  ASSERT_TRUE(WaitFor([&] { return shortWaits.BytesWaiting() >= readAhead; }));

  EXPECT_TRUE(shortWaits.ApplySettings(serial::LineSettings{.baudRate = 19200}))
      << "error " << static_cast<int>(shortWaits.Error());
  ExpectServerSays({"baudrate 19200"});
  Bytes received(shortWaits.BytesWaiting());
  received.resize(shortWaits.Read(received));
  EXPECT_EQ(received, echoed);
}

TEST_F(Rfc2217PortTest, TheRemoteModemLinesComeBack) {
  int notices = 0;
  rfc.SetModemLinesNotifier([&] { ++notices; });
  ASSERT_TRUE(rfc.Open(Rfc2217Name(port))) << rfc.ErrorText();
  ASSERT_TRUE(rfc.ApplySettings(serial::LineSettings{.baudRate = 9600}));
  // The server reports the lines as soon as the option is agreed.
  EXPECT_TRUE(WaitFor([&] { return rfc.ReadModemLines() == serial::ModemLines{}; }));

  using serial::ModemLines;
  struct Case {
    const char* command;
    ModemLines lines;
  } const cases[] = {
      {"lines 1 0 0 0", {.cts = true}},
      {"lines 1 1 0 0", {.cts = true, .dsr = true}},
      {"lines 0 0 1 0", {.ri = true}},
      {"lines 0 0 0 1", {.dcd = true}},
      {"lines 1 1 1 1", {.cts = true, .dsr = true, .dcd = true, .ri = true}},
      {"lines 0 0 0 0", {}},
  };
  for (const Case& c : cases) {
    const int before = notices;
    server.WriteLine(c.command);
    EXPECT_TRUE(WaitFor([&] { return rfc.ReadModemLines() == c.lines; })) << c.command;
    EXPECT_GT(notices, before) << c.command;
  }
  EXPECT_TRUE(rfc.ReportsModemLineChanges());
}

// Each send hands its bytes to the server without asking it to purge what
// its port has received: that would throw away the device's bytes on their
// way.
TEST_F(Rfc2217PortTest, APurgeAsksTheServerToDropNothing) {
  ASSERT_TRUE(rfc.Open(Rfc2217Name(port))) << rfc.ErrorText();
  ASSERT_TRUE(rfc.ApplySettings(serial::LineSettings{.baudRate = 115200}));
  ASSERT_TRUE(rfc.Write(ToBytes("first")));
  ASSERT_EQ(ReceiveFromPort(rfc, 5), ToBytes("first"));
  ASSERT_TRUE(rfc.Write(ToBytes("echo")));
  // The echo is on its way back while the purges run.
  for (int i = 0; i < 3; ++i) {
    rfc.PurgeOutput();
    rfc.Purge();
  }
  ASSERT_TRUE(rfc.Write(ToBytes("!")));
  EXPECT_TRUE(WaitFor([&] { return rfc.BytesWaiting() > 0; }));
  EXPECT_TRUE(server.Running());
  // pyserial reports a purge of its port's input as a reset of the input
  // buffer; nothing of the kind was asked.
  for (const std::string& line : server.OutputLines()) {
    EXPECT_EQ(line.find("purge"), std::string::npos) << line;
  }
}

TEST_F(Rfc2217PortTest, ProbeFailsOnceTheServerHasGone) {
  int modemNotices = 0;
  rfc.SetModemLinesNotifier([&] { ++modemNotices; });
  ASSERT_TRUE(rfc.Open(Rfc2217Name(port))) << rfc.ErrorText();
  ASSERT_TRUE(rfc.ApplySettings(serial::LineSettings{.baudRate = 9600}));
  EXPECT_TRUE(rfc.Probe());
  const int before = modemNotices;
  server.Stop();
  ASSERT_TRUE(WaitFor([&] { return !rfc.Probe(); }));
  EXPECT_FALSE(rfc.Write(ToBytes("AT\r")));
  EXPECT_FALSE(rfc.SetDtr(true));
  EXPECT_EQ(rfc.ReadModemLines(), std::nullopt);
  EXPECT_GT(modemNotices, before);  // the lamps learn the lines are unknown
}

// A server that agrees to the option and then never answers a request.
// It has answered the negotiation, so it is there: the failure says the
// line went unanswered, not that the server cannot be reached.
TEST(Rfc2217PortSilence, ASilentServerFailsTheSettingsAsUnanswered) {
  constexpr std::uint8_t IAC = 255, DO = 253, WILL = 251;
  const ScriptedServer mute({IAC, DO, 0, IAC, WILL, 0, IAC, DO, 44});
  serial::QtRfc2217Port rfc(kShortTimeouts);
  ASSERT_TRUE(rfc.Open(Rfc2217Name(mute.Port()))) << rfc.ErrorText();
  EXPECT_FALSE(rfc.ApplySettings(serial::LineSettings{.baudRate = 9600}));
  EXPECT_EQ(rfc.Error(), PortError::SettingsUnanswered);
  EXPECT_TRUE(rfc.Probe());
}

// --- rfc2217:// through ser2net's telnet accepter in front of a socat
// pseudo-terminal: a device without modem lines, whose server never answers
// DTR or RTS

class Ser2NetTelnetTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(peer.Valid());
    ASSERT_TRUE(ser2net.WaitListening(port)) << ser2net.Transcript();
  }

  // The speed the pseudo-terminal was given, as its termios shows it.
  speed_t DeviceSpeed() const {
    const UniqueFd device(::open(pair.DevicePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK));
    termios settings{};
    if (!device.Valid() || ::tcgetattr(device.Get(), &settings) != 0) return B0;
    return cfgetospeed(&settings);
  }

  Bytes PeerReads(std::size_t count) {
    Bytes received;
    WaitFor([&] {
      std::array<std::uint8_t, 256> chunk{};
      const ssize_t n = ::read(peer.Get(), chunk.data(), chunk.size());
      if (n > 0) received.insert(received.end(), chunk.begin(), chunk.begin() + n);
      return received.size() >= count;
    });
    return received;
  }

  SocatPtyPair pair;
  const UniqueFd peer{::open(pair.PeerPath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK)};
  const std::uint16_t port = FreeLocalPort();
  PeerProcess ser2net = StartSer2NetTelnet(pair.DevicePath(), port);
};

TEST_F(Ser2NetTelnetTest, ConnectsSetsTheSpeedCarriesDataBothWaysAndSendsABreak) {
  serial::QtRfc2217Port rfc;
  ASSERT_TRUE(rfc.Open(Rfc2217Name(port))) << rfc.ErrorText();
  ASSERT_TRUE(rfc.ApplySettings(serial::LineSettings{.baudRate = 9600}))
      << static_cast<int>(rfc.Error());
  EXPECT_EQ(DeviceSpeed(), B9600);
  // The lines go out unanswered, and the line stays usable.
  EXPECT_TRUE(rfc.SetDtr(true));
  EXPECT_TRUE(rfc.SetRts(true));
  EXPECT_TRUE(rfc.ApplySettings(serial::LineSettings{.baudRate = 115200}))
      << static_cast<int>(rfc.Error());
  EXPECT_EQ(DeviceSpeed(), B115200);

  ASSERT_TRUE(rfc.Write(ToBytes("AT\r")));
  EXPECT_EQ(PeerReads(3), ToBytes("AT\r"));
  const std::string answer = "OK\r\n";
  ASSERT_EQ(::write(peer.Get(), answer.data(), answer.size()), 4);
  EXPECT_EQ(ReceiveFromPort(rfc, 4), ToBytes("OK\r\n"));

  EXPECT_TRUE(rfc.SetBreak(true));
  EXPECT_TRUE(rfc.SetBreak(false));
  ASSERT_TRUE(rfc.Write(ToBytes("ATI\r")));
  EXPECT_EQ(PeerReads(4), ToBytes("ATI\r"));
  EXPECT_TRUE(rfc.Probe());
}

// --- servers that misbehave

// Against a server that acts on DTR, RTS and break and never confirms them,
// each request still goes out at once, in order with the data.
TEST(Rfc2217PortHostile, UnconfirmedLinesAndBreaksGoOutWithoutWaiting) {
  const std::uint16_t port = FreeLocalPort();
  PeerProcess server = StartRfc2217HostileServer(port, "quiet-lines");
  ASSERT_TRUE(server.WaitListening(port)) << server.Transcript();
  // Long waits: a request that waited would hold the test for them.
  serial::QtRfc2217Port rfc(serial::NetworkTimeouts{.connect = 3s, .answer = 3s});
  ASSERT_TRUE(rfc.Open(Rfc2217Name(port))) << rfc.ErrorText();
  ASSERT_TRUE(rfc.ApplySettings(serial::LineSettings{.baudRate = 9600}));
  const auto started = std::chrono::steady_clock::now();
  EXPECT_TRUE(rfc.SetDtr(true));
  EXPECT_TRUE(rfc.SetBreak(true));
  EXPECT_TRUE(rfc.SetBreak(false));
  EXPECT_TRUE(rfc.SetRts(false));
  ASSERT_TRUE(rfc.Write(ToBytes("x")));
  EXPECT_LT(std::chrono::steady_clock::now() - started, 2500ms);
  for (const char* line :
       {"request 5 8", "request 5 5", "request 5 6", "request 5 12", "data 78"}) {
    EXPECT_TRUE(server.WaitForLine(line, 0)) << line << "\n" << server.Transcript();
  }
  EXPECT_EQ(server.OutputLines().back(), "data 78");
}

// The negotiation and the first settings share one bound: each step in time
// alone is not enough when together they are late.
TEST(Rfc2217PortHostile, TheWholeConnectHasOneBound) {
  const std::uint16_t port = FreeLocalPort();
  // The agreement and the settings' answers each come after 400 ms.
  PeerProcess server = StartRfc2217HostileServer(port, "quiet-lines", 400);
  ASSERT_TRUE(server.WaitListening(port)) << server.Transcript();
  serial::QtRfc2217Port rfc(serial::NetworkTimeouts{.connect = 600ms, .answer = 600ms});
  ASSERT_TRUE(rfc.Open(Rfc2217Name(port))) << rfc.ErrorText();
  EXPECT_FALSE(rfc.ApplySettings(serial::LineSettings{.baudRate = 9600}));
  EXPECT_EQ(rfc.Error(), PortError::SettingsUnanswered);
  rfc.Close();  // the server serves one client at a time

  // Once connected, a line change has its own bound again.
  serial::QtRfc2217Port patient(serial::NetworkTimeouts{.connect = 2s, .answer = 2s});
  ASSERT_TRUE(patient.Open(Rfc2217Name(port))) << patient.ErrorText();
  EXPECT_TRUE(patient.ApplySettings(serial::LineSettings{.baudRate = 9600}));
  EXPECT_TRUE(patient.ApplySettings(serial::LineSettings{.baudRate = 19200}));
}

// A Close (the user's Disconnect) calls a connect off at once, wherever it
// waits.
TEST(Rfc2217PortHostile, ACloseCallsTheConnectOffAtOnce) {
  const FullListener notAccepting;
  const ScriptedServer silent;
  for (const std::uint16_t port : {notAccepting.Port(), silent.Port()}) {
    serial::QtRfc2217Port rfc(serial::NetworkTimeouts{.connect = 12s, .answer = 12s});
    QTimer::singleShot(100ms, [&] { rfc.Close(); });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(rfc.Open(Rfc2217Name(port)));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 6s) << port;
    EXPECT_EQ(rfc.Error(), PortError::Cancelled) << port;
    EXPECT_FALSE(rfc.IsOpen());
  }
}

// A server that sends and never reads gets the terminal's Telnet answers
// heaped up in the socket: past the bound of unsent output the connection
// is given up, with its cause, and the memory is let go.
TEST(Rfc2217PortHostile, AServerThatStopsReadingIsGivenUpAtTheBound) {
  const std::uint16_t port = FreeLocalPort();
  PeerProcess server = StartRfc2217HostileServer(port, "flood");
  ASSERT_TRUE(server.WaitListening(port)) << server.Transcript();
  serial::QtRfc2217Port rfc;
  int failures = 0;
  rfc.SetFailureNotifier([&] { ++failures; });
  std::size_t mostPending = 0;
  QTimer sampler;
  QObject::connect(&sampler, &QTimer::timeout,
                   [&] { mostPending = std::max(mostPending, rfc.PendingOutput().value_or(0)); });
  sampler.start(1);
  ASSERT_TRUE(rfc.Open(Rfc2217Name(port))) << rfc.ErrorText();
  // The flood starts once the settings are answered.
  ASSERT_TRUE(rfc.ApplySettings(serial::LineSettings{.baudRate = 9600}));
  EXPECT_TRUE(WaitFor([&] { return failures > 0; }, EventLoop::Turns, 60s));
  EXPECT_EQ(failures, 1);
  EXPECT_FALSE(rfc.Probe());
  EXPECT_FALSE(rfc.Write(ToBytes("AT\r")));
  EXPECT_EQ(rfc.PendingOutput(), std::nullopt);
  EXPECT_EQ(rfc.Error(), PortError::ServerNotReading);
  EXPECT_LE(mostPending, static_cast<std::size_t>(serial::QtNetworkPort::kMaxPendingOutput));
}

}  // namespace
