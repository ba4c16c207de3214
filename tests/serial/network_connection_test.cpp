// SPDX-License-Identifier: GPL-3.0-or-later
// The main window with a port across the network: a name typed into the port
// box reaches a device behind ser2net, and a failed connection says why.
#include <fcntl.h>
#include <unistd.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "serial/link.h"
#include "support/form_fixture.h"
#include "support/peer_process.h"
#include "support/pty_device.h"
#include "support/unique_fd.h"
#include "support/wait_for.h"
#include "ui/colors.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

std::string Rfc2217Name(std::uint16_t port) {
  return "rfc2217://127.0.0.1:" + std::to_string(port);
}

class NetworkConnectionTest : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    WriteSoundMacroStore();
  }

  QString Log() const { return form->MainWindow->toPlainText(); }
};

TEST_F(NetworkConnectionTest, ATypedTcpNameTalksToTheDeviceBehindSer2Net) {
  PtyDevice device;
  const std::uint16_t port = FreeLocalPort();
  PeerProcess ser2net = StartSer2NetRaw(device.SlavePath(), port);
  ASSERT_TRUE(ser2net.WaitListening(port)) << ser2net.Transcript();
  TForm1& f = StartForm();
  ConnectTo("tcp://127.0.0.1:" + std::to_string(port));
  EXPECT_EQ(BackColor(f.ComPort), color::kLime);

  QTest::keyClicks(f.MainStrCmd, "AT");
  QTest::keyClick(f.MainStrCmd, Qt::Key_Return);
  Bytes heard;
  ASSERT_TRUE(WaitFor([&] {
    const Bytes chunk = device.ReadAvailable();
    heard.insert(heard.end(), chunk.begin(), chunk.end());
    return heard.size() >= 3;
  }));
  EXPECT_EQ(heard, (Bytes{'A', 'T', '\r'}));
  device.Write("OK\r\n");
  // The packet closes on the test clock's quiet time.
  EXPECT_TRUE(WaitFor([&] {
    clock.Advance(1);
    f.SerialLink->RxTimerTimer();
    return Log() == "AT\nOK";
  })) << Log().toStdString();
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}

TEST_F(NetworkConnectionTest, AConnectionRefusedSaysWhy) {
  TForm1& f = StartForm();
  dialogs.messages.clear();
  f.ComPort->setEditText(QString::fromStdString("tcp://127.0.0.1:" + std::to_string(FreeLocalPort())));
  f.BTConnect->click();
  EXPECT_FALSE(f.SerialLink->IsOpen());
  EXPECT_EQ(f.BTConnect->text(), "Connect");
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_TRUE(dialogs.messages[0].startsWith(
      "Что-то не открывается порт.\nСервер отказал в соединении: "))
      << dialogs.messages[0].toStdString();
}

// ser2net in telnet mode never answers DTR or RTS for a device without
// modem lines; the connect goes on without those answers.
TEST_F(NetworkConnectionTest, ARfc2217NameConnectsThroughSer2NetsTelnetAccepter) {
  SocatPtyPair pair;
  const UniqueFd peer(::open(pair.PeerPath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK));
  ASSERT_TRUE(peer.Valid());
  const std::uint16_t port = FreeLocalPort();
  PeerProcess ser2net = StartSer2NetTelnet(pair.DevicePath(), port);
  ASSERT_TRUE(ser2net.WaitListening(port)) << ser2net.Transcript();
  TForm1& f = StartForm();
  ConnectTo(Rfc2217Name(port));
  EXPECT_EQ(BackColor(f.ComPort), color::kLime);
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();

  QTest::keyClicks(f.MainStrCmd, "AT");
  QTest::keyClick(f.MainStrCmd, Qt::Key_Return);
  std::string heard;
  EXPECT_TRUE(WaitFor([&] {
    std::array<char, 64> chunk{};
    const ssize_t n = ::read(peer.Get(), chunk.data(), chunk.size());
    if (n > 0) heard.append(chunk.data(), static_cast<std::size_t>(n));
    return heard.size() >= 3;
  }));
  EXPECT_EQ(heard, "AT\r");
}

// A server that sends and never reads: past the bound of unsent output the
// connection is closed, and the user is told why.
TEST_F(NetworkConnectionTest, AServerThatStopsReadingIsDisconnectedWithAMessage) {
  const std::uint16_t port = FreeLocalPort();
  PeerProcess server = StartRfc2217HostileServer(port, "flood");
  ASSERT_TRUE(server.WaitListening(port)) << server.Transcript();
  TForm1& f = StartForm();
  ConnectTo(Rfc2217Name(port));
  ASSERT_TRUE(WaitFor([&] { return !dialogs.messages.isEmpty(); }, EventLoop::Turns, 60s));
  EXPECT_EQ(dialogs.messages,
            QStringList{"Связь с портом прервана.\nСервер перестал принимать данные: больше 1 МБ "
                        "ждало отправки, и соединение закрыто."});
  EXPECT_FALSE(f.SerialLink->IsOpen());
  EXPECT_EQ(BackColor(f.ComPort), color::kYellow);
}

// Closing the window while a connect waits for a server that does not take
// it calls the connect off at once, and no failure is reported.
TEST_F(NetworkConnectionTest, ClosingTheWindowCallsAWaitingConnectOff) {
  const FullListener notAccepting;
  TForm1& f = StartForm();
  dialogs.messages.clear();
  f.ComPort->setEditText(QString::fromStdString(Rfc2217Name(notAccepting.Port())));
  QTimer::singleShot(100ms, &f, [&f] { f.close(); });
  const auto started = std::chrono::steady_clock::now();
  f.BTConnect->click();
  EXPECT_LT(std::chrono::steady_clock::now() - started, 2500ms);
  EXPECT_FALSE(f.SerialLink->IsOpen());
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}

// While the watch tries again against a server that does not take the
// connection, a click on Disconnect acts at once, and the port box does not
// turn yellow afterwards.
TEST_F(NetworkConnectionTest, DisconnectActsAtOnceDuringAnAutoConnectRetry) {
  const std::uint16_t port = FreeLocalPort();
  std::optional<PeerProcess> server = StartRfc2217HostileServer(port, "quiet-lines");
  ASSERT_TRUE(server->WaitListening(port)) << server->Transcript();
  TForm1& f = StartForm();
  ConnectTo(Rfc2217Name(port));
  server.reset();
  ASSERT_TRUE(WaitFor([&] { return !f.SerialLink->Port()->Probe(); }));
  const FullListener notAccepting(port);
  QTimer::singleShot(100ms, f.BTConnect, [&f] { f.BTConnect->click(); });
  const auto started = std::chrono::steady_clock::now();
  f.SerialLink->CheckConnectTimer();
  EXPECT_LT(std::chrono::steady_clock::now() - started, 2500ms);
  EXPECT_FALSE(f.SerialLink->WantsConnection());
  EXPECT_EQ(f.BTConnect->text(), "Connect");
  EXPECT_EQ(BackColor(f.ComPort), color::kWindow);
}

// The periodic mode sends nothing while an RFC 2217 connect is still setting
// the line: the first command reaches the server after every request of the
// connect, the last RTS included.
TEST_F(NetworkConnectionTest, PeriodicSendsStartOnlyOnceTheConnectIsComplete) {
  const std::uint16_t port = FreeLocalPort();
  // The agreement and each answer take 300 ms: time enough for periods.
  PeerProcess server = StartRfc2217HostileServer(port, "quiet-lines", 300);
  ASSERT_TRUE(server.WaitListening(port)) << server.Transcript();
  TForm1& f = StartForm();
  f.MainStrCmd->setText("AT");
  f.PeriodTX->setText("10");
  f.RBPeriod->click();
  // The period runs on the test clock, which moves on with real time.
  QTimer clockTicks;
  QObject::connect(&clockTicks, &QTimer::timeout, [&] { clock.Advance(5); });
  clockTicks.start(1);
  ConnectTo(Rfc2217Name(port));
  const auto isData = [](const std::string& line) { return line.starts_with("data "); };
  ASSERT_TRUE(WaitFor([&] { return std::ranges::any_of(server.OutputLines(), isData); }))
      << server.Transcript();
  const std::vector<std::string> lines = server.OutputLines();
  const auto firstData = std::find_if(lines.begin(), lines.end(), isData);
  const auto flowControl = std::find(lines.begin(), firstData, "request 5 1");
  ASSERT_NE(flowControl, firstData) << server.Transcript();
  // The window's own DTR and RTS follow the settings, before any data.
  EXPECT_NE(std::find(flowControl, firstData, "request 5 12"), firstData) << server.Transcript();
}

}  // namespace
