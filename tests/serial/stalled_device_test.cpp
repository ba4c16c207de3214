// SPDX-License-Identifier: GPL-3.0-or-later
// A device that stops reading while the periodic mode sends: the window goes
// on answering, and once the device reads again every packet arrives whole
// and in the order of the log.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include "serial/link.h"
#include "support/connected_form.h"
#include "ui/log_memo.h"
#include "ui/static_text.h"

namespace {

using namespace std::chrono_literals;

class StalledDeviceTest : public ConnectedFormFixture {};

TEST_F(StalledDeviceTest, WindowAnswersWhileTheWriteStallsAndNothingGoesOutOfOrder) {
  TForm1& f = StartConnected();
  const QString command(250, 'A');
  f.MainStrCmd->setText(command);
  f.PeriodTX->setText("10");
  f.RBPeriod->click();

  // The device reads nothing: the sends fill the pseudo-terminal until a
  // packet stays pending. The test clock runs ten times as fast as the real
  // one, so the period falls due on every turn.
  int pendingTurns = 0;
  ASSERT_TRUE(WaitFor(
      [&] {
        clock.Advance(10);
        pendingTurns = f.SerialLink->Sending() ? pendingTurns + 1 : 0;
        return pendingTurns >= 50;
      },
      EventLoop::Turns, 60s));

  // Meanwhile the clock label advances and a typed character shows.
  const QString shownTime = f.TextTime->text();
  clock.Advance(1000);
  EXPECT_TRUE(WaitFor([&] { return f.TextTime->text() != shownTime; }));
  QTest::keyClicks(f.MainStrCmd, "B");
  EXPECT_EQ(f.MainStrCmd->text(), command + "B");
  EXPECT_TRUE(f.SerialLink->Sending()) << "the write is still stalled";

  // The device reads again. Once the command with the typed character has
  // gone out a few times, the mode stops and the line drains.
  std::string stream;
  const std::string typed = command.toStdString() + "B\r";
  ASSERT_TRUE(WaitFor(
      [&] {
        const std::vector<std::uint8_t> taken = device.ReadAvailable();
        stream.append(taken.begin(), taken.end());
        clock.Advance(10);
        return stream.size() > 3 * typed.size() &&
               stream.compare(stream.size() - typed.size(), typed.size(), typed) == 0;
      },
      EventLoop::Turns, 30s));
  f.RBManual->click();
  ASSERT_TRUE(WaitFor([&] {
    const std::vector<std::uint8_t> taken = device.ReadAvailable();
    stream.append(taken.begin(), taken.end());
    return !f.SerialLink->Sending();
  }));
  const std::vector<std::uint8_t> rest = device.ReadAvailable();
  stream.append(rest.begin(), rest.end());

  // Every packet whole, the old command before the new one, and the log's
  // lines the packets in the line's order.
  QStringList packets = QString::fromStdString(stream).split('\r');
  ASSERT_EQ(packets.takeLast(), "");
  const QStringList logged = f.MainWindow->toPlainText().split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(packets, logged);
  const auto firstTyped = std::find(packets.begin(), packets.end(), command + "B");
  ASSERT_NE(firstTyped, packets.end());
  EXPECT_TRUE(std::all_of(packets.begin(), firstTyped, [&](const QString& p) { return p == command; }));
  EXPECT_TRUE(std::all_of(firstTyped, packets.end(), [&](const QString& p) { return p == command + "B"; }));
}

// Commands typed while a packet drains wait in order; once the queue is full
// the user is told, and the command stays in the command line unsent.
TEST_F(StalledDeviceTest, FullSendQueueTellsTheUserAndKeepsTheCommand) {
  TForm1& f = StartConnected();
  const std::string big(2000, 'Q');
  ASSERT_TRUE(WaitFor([&] {
    f.SendPortData(big);
    return f.SerialLink->QueuedSends() > 0;
  }));
  while (f.SerialLink->QueuedSends() < serial::Link::kSendQueueLimit) f.SendPortData("x");
  dialogs.messages.clear();

  f.MainStrCmd->setText("AT");
  QTest::keyClick(f.MainStrCmd, Qt::Key_Return);
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_TRUE(dialogs.messages.front().contains("Команда не отправлена"));
  EXPECT_EQ(f.MainStrCmd->text(), "AT");
  EXPECT_NE(f.State.OldCmdBuf.Entry(1), "AT");
  EXPECT_EQ(f.SerialLink->QueuedSends(), serial::Link::kSendQueueLimit);
}

}  // namespace
