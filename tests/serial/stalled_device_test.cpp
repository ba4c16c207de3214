// SPDX-License-Identifier: GPL-3.0-or-later
// A device that stops reading while the periodic mode sends: the window goes
// on answering, and once the device reads again every packet arrives whole
// and in the order of the log.
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "serial/link.h"
#include "store/history.h"
#include "support/connected_form.h"
#include "ui/log_memo.h"
#include "ui/static_text.h"

namespace {

using namespace std::chrono_literals;

class StalledDeviceTest : public ConnectedFormFixture {
 protected:
  // A user at 1200 baud whose device has stopped reading: a long command
  // fills the line, and three commands typed with Enter wait behind it.
  // Returns how many sends wait.
  std::size_t ThreeCommandsWaitBehindAFullLine(TForm1& f) {
    f.BaudRate->setCurrentIndex(f.BaudRate->findText("1200"));
    ConnectTo(device.LinkPath());
    const std::string big(2000, 'Q');
    EXPECT_TRUE(WaitFor([&] {
      f.Sender->SendPortData(big);
      return f.SerialLink->QueuedSends() > 0;
    }));
    for (const char* command : {"AT1", "AT2", "AT3"}) {
      f.MainStrCmd->setText(command);
      QTest::keyClick(f.MainStrCmd, Qt::Key_Return);
    }
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    return f.SerialLink->QueuedSends();
  }

  static bool InHistory(const TForm1& f, const std::string& command) {
    const std::vector<std::string> entries = f.Sender->OldCmd().Entries();
    return std::find(entries.begin(), entries.end(), command) != entries.end();
  }
  static bool InLog(const TForm1& f, const QString& command) {
    return f.MainWindow->toPlainText().split('\n').contains(command);
  }

  // What the device reads from now on, while the test waits in a click.
  void KeepReading(std::string& stream) {
    auto* reader = new QTimer(form.get());
    QObject::connect(reader, &QTimer::timeout, [this, &stream] {
      const std::vector<std::uint8_t> taken = device.ReadAvailable();
      stream.append(taken.begin(), taken.end());
    });
    reader->start(2);
  }
  // A command of `size` characters that shows a lost, doubled or swapped
  // run of them.
  static QString Digits(int size) {
    QString text;
    for (int i = 0; i < size; ++i) text += QChar('0' + (i * 7 + i / 10) % 10);
    return text;
  }
  // Ctrl+Enter: the command goes and stays in the line.
  static void SendKeepingTheLine(TForm1& f, int times) {
    for (int i = 0; i < times; ++i)
      QTest::keyClick(f.MainStrCmd, Qt::Key_Return, Qt::ControlModifier);
  }
  // The test clock runs on while the test waits in a click.
  void KeepTimeRunning() {
    auto* ticker = new QTimer(form.get());
    QObject::connect(ticker, &QTimer::timeout, [this] { clock.Advance(100); });
    ticker->start(5);
  }
};

// Disconnect while commands wait behind a device that has stopped reading:
// it waits with the window answering up to the write stall limit, then names
// the commands that did not go, which are neither in the history nor in the
// log.
TEST_F(StalledDeviceTest, DisconnectNamesTheCommandsAStalledDeviceNeverTook) {
  TForm1& f = StartForm();
  const std::size_t waiting = ThreeCommandsWaitBehindAFullLine(f);
  ASSERT_GE(waiting, 3u);
  KeepTimeRunning();
  f.BTConnect->click();
  EXPECT_FALSE(f.SerialLink->IsOpen());
  ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.messages.join('|').toStdString();
  EXPECT_TRUE(dialogs.messages.front().contains(
      QString("Устройство не принимает данные, порт закрыт. Не отправлено команд: %1.")
          .arg(waiting)))
      << dialogs.messages.front().toStdString();
  for (const char* command : {"AT1", "AT2", "AT3"}) {
    EXPECT_FALSE(InHistory(f, command)) << command;
    EXPECT_FALSE(InLog(f, command)) << command;
  }
}

// The device reads again while Disconnect waits: every command goes, in
// the log and in the history, and nothing is reported.
TEST_F(StalledDeviceTest, DisconnectLetsTheWaitingCommandsGoFirst) {
  TForm1& f = StartForm();
  ThreeCommandsWaitBehindAFullLine(f);
  std::string stream;
  KeepReading(stream);
  f.BTConnect->click();
  EXPECT_FALSE(f.SerialLink->IsOpen());
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
  const std::vector<std::uint8_t> rest = device.ReadAvailable();
  stream.append(rest.begin(), rest.end());
  ASSERT_GE(stream.size(), 12u);
  EXPECT_EQ(stream.substr(stream.size() - 12), "AT1\rAT2\rAT3\r");
  for (const char* command : {"AT1", "AT2", "AT3"}) {
    EXPECT_TRUE(InHistory(f, command)) << command;
    EXPECT_TRUE(InLog(f, command)) << command;
  }
  EXPECT_EQ(f.Sender->OldCmd().Entry(1), "AT3");
}

// Closing the window lets the waiting commands go as Disconnect does; the
// history it saves holds them.
TEST_F(StalledDeviceTest, ClosingTheWindowLetsTheWaitingCommandsGoFirst) {
  TForm1& f = StartForm();
  ThreeCommandsWaitBehindAFullLine(f);
  std::string stream;
  KeepReading(stream);
  EXPECT_TRUE(f.close());
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
  const std::vector<std::uint8_t> rest = device.ReadAvailable();
  stream.append(rest.begin(), rest.end());
  ASSERT_GE(stream.size(), 12u);
  EXPECT_EQ(stream.substr(stream.size() - 12), "AT1\rAT2\rAT3\r");
  QFile file(FilePath("OldCmd"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  store::History saved;
  ASSERT_TRUE(saved.Load(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                   static_cast<std::size_t>(bytes.size()))));
  EXPECT_EQ(saved.Entry(1), "AT3");
  EXPECT_EQ(saved.Entry(2), "AT2");
  EXPECT_EQ(saved.Entry(3), "AT1");
}

// A device unplugged while commands wait: the connection watch closes the
// port, and one message names the commands that did not go.
TEST_F(StalledDeviceTest, AnUnpluggedDeviceNamesTheCommandsThatWaited) {
  TForm1& f = StartForm();
  const std::size_t waiting = ThreeCommandsWaitBehindAFullLine(f);
  device.Unplug();
  f.SerialLink->CheckConnectTimer();
  ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.messages.join('|').toStdString();
  EXPECT_TRUE(dialogs.messages.front().contains(
      QString("Устройство отключено. Не отправлено команд: %1.").arg(waiting)))
      << dialogs.messages.front().toStdString();
  for (const char* command : {"AT1", "AT2", "AT3"}) {
    EXPECT_FALSE(InHistory(f, command)) << command;
    EXPECT_FALSE(InLog(f, command)) << command;
  }
}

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
    f.Sender->SendPortData(big);
    return f.SerialLink->QueuedSends() > 0;
  }));
  while (f.SerialLink->QueuedSends() < serial::Link::kSendQueueLimit) f.Sender->SendPortData("x");
  dialogs.messages.clear();

  f.MainStrCmd->setText("AT");
  QTest::keyClick(f.MainStrCmd, Qt::Key_Return);
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_TRUE(dialogs.messages.front().contains("Команда не отправлена"));
  EXPECT_TRUE(dialogs.messages.front().contains("(64 команды)")) << dialogs.messages.front().toStdString();
  EXPECT_EQ(f.MainStrCmd->text(), "AT");
  EXPECT_NE(f.Sender->OldCmd().Entry(1), "AT");
  EXPECT_EQ(f.SerialLink->QueuedSends(), serial::Link::kSendQueueLimit);
}

// A command of 20,000 characters sent three times to a device that has
// stopped reading (more than a pseudo-terminal holds): the status line says
// the device takes nothing and how much waits, the window answers, and once
// the device reads again every byte arrives and the log's lines are the
// wire's packets.
TEST_F(StalledDeviceTest, LongCommandsReachADeviceThatStopsReadingWholeWhileTheStallIsShown) {
  TForm1& f = StartConnected();
  const QString command = Digits(20000);
  f.MainStrCmd->setText(command);
  SendKeepingTheLine(f, 3);
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
  const QString stalled = "Устройство не принимает данные: ждут отправки ";
  ASSERT_TRUE(WaitFor([&] {
    clock.Advance(100);
    return f.STSendNotice->text().startsWith(stalled);
  }));
  const qulonglong waiting =
      f.STSendNotice->text().mid(stalled.size()).section(' ', 0, 0).toULongLong();
  EXPECT_GT(waiting, 0u) << f.STSendNotice->text().toStdString();
  EXPECT_LE(waiting, 60003u) << f.STSendNotice->text().toStdString();
  // The log file's status line keeps its own text.
  EXPECT_EQ(f.STLog->text(), QString::fromUtf8("Запись в файл не ведётся"));
  // The window answers meanwhile, and long past the stall limit nothing is
  // given up.
  QTest::keyClicks(f.MainStrCmd, "B");
  EXPECT_TRUE(f.MainStrCmd->text() == command + "B");
  clock.Advance(60000);
  for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents();
  EXPECT_TRUE(f.SerialLink->Sending());

  std::string stream;
  const std::string packet = command.toStdString() + "\r";
  EXPECT_TRUE(WaitFor([&] {
    const std::vector<std::uint8_t> taken = device.ReadAvailable();
    stream.append(taken.begin(), taken.end());
    return stream.size() >= 3 * packet.size() && !f.SerialLink->Sending();
  }));
  EXPECT_EQ(stream.size(), 3 * packet.size());
  EXPECT_TRUE(stream == packet + packet + packet);
  const QStringList logged = f.MainWindow->toPlainText().split('\n');
  EXPECT_EQ(logged.size(), 3);
  EXPECT_TRUE(logged == QStringList({command, command, command}));
  EXPECT_EQ(f.STLog->text(), "Запись в файл не ведётся");
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}

// The first close request waits for a device that takes nothing; the test
// clock stands, so its stall limit never passes, as for a slow line whose
// drain takes minutes. A second request closes at once, and one message
// names the commands and the bytes that did not go. The device still gets
// what the log shows, byte for byte.
TEST_F(StalledDeviceTest, ASecondCloseRequestClosesAtOnceNamingWhatWasDropped) {
  TForm1& f = StartConnected();
  f.show();
  ASSERT_NE(f.windowHandle(), nullptr);
  const QString command = Digits(20000);
  f.MainStrCmd->setText(command);
  SendKeepingTheLine(f, 3);
  f.MainStrCmd->setText("AT1");
  QTest::keyClick(f.MainStrCmd, Qt::Key_Return);
  ASSERT_GT(f.SerialLink->QueuedSends(), 0u);

  QTimer second;
  QObject::connect(&second, &QTimer::timeout, [&] {
    if (!f.SerialLink->FinishingSends()) return;
    second.stop();
    QCoreApplication::postEvent(f.windowHandle(), new QCloseEvent);
  });
  second.start(10);
  QCoreApplication::postEvent(f.windowHandle(), new QCloseEvent);
  const bool closed = WaitFor([&] { return !f.isVisible(); }, EventLoop::Turns, 5s);
  // A close that waits on lets the stall limit end it, so the test ends.
  if (!closed) clock.Advance(100000);
  ASSERT_TRUE(closed);
  EXPECT_FALSE(f.SerialLink->IsOpen());

  std::string stream;
  WaitFor(
      [&] {
        const std::vector<std::uint8_t> taken = device.ReadAvailable();
        stream.append(taken.begin(), taken.end());
        return false;
      },
      EventLoop::Turns, 300ms);
  const std::size_t whole = 3 * 20001 + 4;
  ASSERT_LT(stream.size(), whole);
  const QStringList wire = QString::fromStdString(stream).split('\r');
  // The packets of which some bytes went; the last one cut short, unless
  // the wire ends with a whole packet.
  const int went = static_cast<int>(wire.size()) - (wire.back().isEmpty() ? 1 : 0);
  ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.messages.join('|').toStdString();
  const QString message = dialogs.messages.front();
  EXPECT_TRUE(message.contains(QString("Не отправлено команд: %1.").arg(4 - went)))
      << message.toStdString();
  EXPECT_TRUE(message.contains(QString("Всего не отправлено байт: %1.").arg(whole - stream.size())))
      << message.toStdString();
  QStringList logged = f.MainWindow->toPlainText().split('\n');
  QStringList expected = wire;
  if (expected.back().isEmpty()) expected.removeLast();
  EXPECT_EQ(logged.size(), expected.size());
  EXPECT_TRUE(logged == expected);
  EXPECT_FALSE(InHistory(f, "AT1"));
}

// The device unplugged while connected, with AutoConnect off: every Enter
// keeps the command in the line and says that it did not go, the first in a
// message, each in the status line.
TEST_F(StalledDeviceTest, EnterAfterTheDeviceIsGoneKeepsTheTextAndSaysSoEachTime) {
  TForm1& f = StartConnected();
  ASSERT_FALSE(f.AutoConnect->isChecked());
  device.Unplug();
  f.MainStrCmd->setText("AT+RESET");
  for (int attempt = 1; attempt <= 3; ++attempt) {
    QTest::keyClick(f.MainStrCmd, Qt::Key_Return);
    EXPECT_EQ(f.MainStrCmd->text(), "AT+RESET") << attempt;
    EXPECT_EQ(f.STSendNotice->text(),
              QString("Устройство отключено: команда не отправлена и осталась в строке команд "
                      "(попыток: %1)")
                  .arg(attempt));
  }
  ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.messages.join('|').toStdString();
  EXPECT_TRUE(dialogs.messages.front().contains("Устройство отключено. Не отправлено команд: 1."))
      << dialogs.messages.front().toStdString();
  EXPECT_FALSE(InHistory(f, "AT+RESET"));
  EXPECT_FALSE(InLog(f, "AT+RESET"));
  // Disconnect ends the notice.
  f.BTConnect->click();
  EXPECT_EQ(f.STLog->text(), "Запись в файл не ведётся");
}

}  // namespace
