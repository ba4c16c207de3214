// SPDX-License-Identifier: GPL-3.0-or-later
// The link's connection: opening with line settings, the watch that reopens
// a device that has gone and lets it settle, the other lines of a port.
#include <optional>

#include "serial/link_fixture.h"
#include "serial/qt_serial_port.h"
#include "support/peer_process.h"

namespace {

using LinkConnectionTest = LinkFixture;

// Whether another program could open the device now.
bool DeviceIsFree(const PtyDevice& device) {
  serial::QtPortSystem system;
  return system.CreatePort(device.LinkPath())->Open(device.LinkPath());
}

TEST_F(LinkConnectionTest, ConnectOpensWithTheSettingsAndDisconnectFreesTheDevice) {
  EXPECT_FALSE(link->IsOpen());
  EXPECT_FALSE(link->WantsConnection());
  Connect();
  EXPECT_TRUE(link->IsOpen());
  EXPECT_TRUE(link->WantsConnection());
  EXPECT_EQ(link->PortDcb(), kFast);
  const termios settings = device.TerminalSettings();
  EXPECT_EQ(cfgetospeed(&settings), B115200);
  EXPECT_FALSE(DeviceIsFree(device));

  link->Disconnect();
  EXPECT_FALSE(link->IsOpen());
  EXPECT_FALSE(link->WantsConnection());
  EXPECT_TRUE(DeviceIsFree(device));
}

TEST_F(LinkConnectionTest, FailedOpensNameTheirCauseAndKeepNoDevice) {
  struct Case {
    const char* what;
    std::string name;
    std::optional<serial::LineSettings> settings;
    serial::PortError error;
  };
  const Case cases[] = {
      {"settings that are no numbers", device.LinkPath(), std::nullopt,
       serial::PortError::SettingsRefused},
      {"settings the line refuses", device.LinkPath(),
       serial::LineSettings{.baudRate = 9600, .dataBits = 8, .stopBits = serial::StopBits::OneAndHalf},
       serial::PortError::SettingsRefused},
      {"no such device", device.LinkPath() + "-none", kFast, serial::PortError::NoDevice},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(link->Connect(c.name, c.settings));
    EXPECT_EQ(link->OpenError(), c.error);
    EXPECT_FALSE(link->IsOpen());
    EXPECT_FALSE(link->WantsConnection());
    EXPECT_TRUE(DeviceIsFree(device));
  }
}

TEST_F(LinkConnectionTest, WatchOnlyReportsIdleWhileTheUserHasNotConnected) {
  link->CheckConnectTimer();
  EXPECT_EQ(watchIdle, 1);
  EXPECT_EQ(ports.portsCreated, 0);
  Connect();
  link->Disconnect();
  link->CheckConnectTimer();
  EXPECT_EQ(watchIdle, 2);
  EXPECT_EQ(ports.portsCreated, 1);
  EXPECT_TRUE(DeviceIsFree(device));
}

TEST_F(LinkConnectionTest, WatchReopensAGoneDeviceAndReportsOnceItHasSettled) {
  Connect();
  link->CheckConnectTimer();
  EXPECT_EQ(reopened + reopenFailed + watchIdle, 0);  // present: left alone

  device.Unplug();
  link->CheckConnectTimer();
  EXPECT_FALSE(link->IsOpen());
  EXPECT_TRUE(link->WantsConnection());
  EXPECT_EQ(reopenFailed, 1);
  link->CheckConnectTimer();  // still gone: tries again
  EXPECT_EQ(reopenFailed, 2);

  device.PlugBack();
  link->CheckConnectTimer();
  EXPECT_TRUE(link->IsOpen());
  EXPECT_EQ(reopened, 1);
  EXPECT_TRUE(link->ReconnectSettling());
  EXPECT_EQ(Timer("ReconnectSendDelay")->interval(), 2000);
  link->CheckConnectTimer();  // a tick meanwhile neither reopens nor cancels
  EXPECT_TRUE(link->ReconnectSettling());
  EXPECT_EQ(settled, 0);
  Timer("ReconnectSendDelay")->start(1);  // the test does not wait the full 2 s
  EXPECT_TRUE(WaitFor([&] { return settled == 1; }));
  EXPECT_FALSE(link->ReconnectSettling());

  // The reopened port is the device's new self: bytes reach it.
  link->Send({0x55}, {});
  EXPECT_EQ(device.ReadExactly(1), std::vector<std::uint8_t>{0x55});
}

TEST_F(LinkConnectionTest, SettlingIsDroppedWhenTheConnectionEndsMeanwhile) {
  enum class Ending { UserDisconnects, DeviceGoesAgain };
  for (const Ending ending : {Ending::UserDisconnects, Ending::DeviceGoesAgain}) {
    SCOPED_TRACE(ending == Ending::UserDisconnects ? "user disconnects" : "device goes again");
    PtyDevice adapter;
    Connect(adapter);
    adapter.Unplug();
    link->CheckConnectTimer();
    adapter.PlugBack();
    link->CheckConnectTimer();
    ASSERT_TRUE(link->ReconnectSettling());
    if (ending == Ending::UserDisconnects) {
      link->Disconnect();
    } else {
      adapter.Unplug();
      link->CheckConnectTimer();
    }
    EXPECT_FALSE(link->ReconnectSettling());
    EXPECT_EQ(settled, 0);
    link->Disconnect();
  }
}

// A reopen across the network waits for its server with the event loop
// turning; a tick of the watch meanwhile leaves that open alone instead of
// starting a second one that would replace the port being opened.
TEST_F(LinkConnectionTest, WatchStartsNoOpenWhileAReopenWaitsForItsServer) {
  const std::uint16_t port = FreeLocalPort();
  const std::string name = "rfc2217://127.0.0.1:" + std::to_string(port);
  std::optional<PeerProcess> server = StartRfc2217LoopbackServer(port);
  ASSERT_TRUE(server->WaitListening(port)) << server->Transcript();
  ASSERT_TRUE(link->Connect(name, kFast)) << link->OpenErrorText();

  // The server goes; one that takes connections and never answers comes in
  // its place, so the reopen waits for the answer time-out.
  server.reset();
  ASSERT_TRUE(WaitFor([&] { return !link->Port()->Probe(); }));
  const ScriptedServer silent({}, ScriptedServer::Then::StaySilent, port);
  int nestedTicks = 0;
  QTimer::singleShot(200, [&] {
    ++nestedTicks;
    link->CheckConnectTimer();
  });
  link->CheckConnectTimer();
  EXPECT_EQ(nestedTicks, 1);
  EXPECT_EQ(ports.portsCreated, 2);
  EXPECT_FALSE(link->IsOpen());
  EXPECT_EQ(reopenFailed, 1);
  EXPECT_TRUE(link->WantsConnection());
}

TEST_F(LinkConnectionTest, WatchRunsExactlyWhileAsked) {
  EXPECT_FALSE(link->Watching());
  link->SetWatching(true);
  EXPECT_TRUE(link->Watching());
  EXPECT_EQ(Timer("CheckConnect")->interval(), 1000);
  link->SetWatching(false);
  EXPECT_FALSE(link->Watching());
}

TEST_F(LinkConnectionTest, LineSettingsChangeWhileConnectedOrAreRefused) {
  const serial::LineSettings slower{
      .baudRate = 9600, .dataBits = 8, .stopBits = serial::StopBits::Two};
  EXPECT_FALSE(link->ApplyLineSettings(slower));  // not connected
  Connect();
  EXPECT_TRUE(link->ApplyLineSettings(slower));
  EXPECT_EQ(link->PortDcb(), slower);
  const termios settings = device.TerminalSettings();
  EXPECT_EQ(cfgetospeed(&settings), B9600);
  EXPECT_NE(settings.c_cflag & CSTOPB, 0u);

  serial::LineSettings refused = slower;
  refused.stopBits = serial::StopBits::OneAndHalf;
  EXPECT_FALSE(link->ApplyLineSettings(refused));
  EXPECT_EQ(link->PortDcb(), slower);
}

// A break is started and ended by a timer, without waiting; one at a time.
TEST_F(LinkConnectionTest, BreakEndsByItselfWithoutWaiting) {
  using namespace std::chrono_literals;
  EXPECT_FALSE(link->SendBreak(20ms));  // not connected
  Connect();
  QTimer* breakEnd = Timer("BreakEnd");
  ASSERT_TRUE(link->SendBreak(20ms));
  EXPECT_TRUE(breakEnd->isActive());
  EXPECT_FALSE(link->SendBreak(20ms));
  EXPECT_TRUE(WaitFor([&] { return !breakEnd->isActive(); }));
  EXPECT_TRUE(link->SendBreak(20ms));
  link->Disconnect();
  EXPECT_FALSE(breakEnd->isActive());
}

// A pseudo-terminal has no modem lines: nothing to show, and no poll that
// would wake the program for them.
TEST_F(LinkConnectionTest, PortWithoutModemLinesIsNotPolledForThem) {
  EXPECT_FALSE(link->ModemLines().has_value());
  Connect();
  EXPECT_FALSE(link->ModemLines().has_value());
  EXPECT_FALSE(Timer("ModemLinesPoll")->isActive());
  EXPECT_FALSE(link->SetDtr(true));
  EXPECT_FALSE(link->SetRts(true));
  EXPECT_TRUE(link->IsOpen());  // which is no error
}

}  // namespace
