// SPDX-License-Identifier: GPL-3.0-or-later
// The main window with a port across the network: a name typed into the port
// box reaches a device behind ser2net, and a failed connection says why.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <cstdint>
#include <string>
#include <vector>

#include "serial/link.h"
#include "support/form_fixture.h"
#include "support/peer_process.h"
#include "support/pty_device.h"
#include "support/wait_for.h"
#include "ui/colors.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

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

}  // namespace
