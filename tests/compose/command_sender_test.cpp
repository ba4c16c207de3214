// SPDX-License-Identifier: GPL-3.0-or-later
// The command sender without the window: a link on a real pseudo-terminal
// and the sender on it, the controls' values pushed in as the window pushes
// them, time on the test clock. What the device reads is what was sent.
#include <gtest/gtest.h>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "compose/command_sender.h"
#include "serial/link_fixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using compose::SendMode;

Bytes ToBytes(std::string_view text) { return {text.begin(), text.end()}; }

class CommandSenderTest : public LinkFixture {
 protected:
  void SetUp() override {
    LinkFixture::SetUp();
    ASSERT_TRUE(dir.isValid());
    sender = std::make_unique<compose::CommandSender>(*link, clock);
    sender->ListenForAnswers();
    sender->SetTail("$0D");
    sender->SetCommand("AT");
    QObject::connect(sender.get(), &compose::CommandSender::commandSent,
                     [this](const std::string& text) { logged.push_back(text); });
    QObject::connect(sender.get(), &compose::CommandSender::allSent, [this] { ++allSent; });
  }

  // Loads a command file of `lines`, one a line, into `into`.
  void LoadLines(compose::CommandSender& into, const std::vector<std::string>& lines) {
    const QString path = dir.filePath("commands.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (const std::string& line : lines) file.write((line + "\r\n").c_str());
    file.close();
    ASSERT_EQ(into.LoadFile(path).failure, compose::CommandFileRead::Failure::None);
  }
  void LoadLines(const std::vector<std::string>& lines) { LoadLines(*sender, lines); }

  // The device answers "OK"; the poll fetches it and, the line quiet for a
  // millisecond, closes the packet.
  void Answer() {
    Receive("OK\r\n");
    PollAfter(1);
  }

  // Waits until what was handed to the port has gone and been recorded.
  void Settle() {
    ASSERT_TRUE(WaitFor([&] { return !link->Sending(); }));
  }

  QTemporaryDir dir;
  std::unique_ptr<compose::CommandSender> sender;
  std::vector<std::string> logged;
  int allSent = 0;
};

// Each mode through a command file (or the command line "AT" without one):
// the events in order, S the button "Команда из файла", A an answer of the
// device, T a period tick after more than the period.
TEST_F(CommandSenderTest, ModesWalkTheFileAsTheEventsCome) {
  struct Case {
    const char* what;
    SendMode mode;
    std::vector<std::string> lines;  // none: no file loaded
    bool cyclic;
    std::string_view events;
    std::string_view wire;             // what the device reads
    std::vector<std::string> history;  // newest first
    int allSent;
    std::uint32_t next;
  };
  const Case cases[] = {
      {"manual: the button sends line after line, then tells the end",
       SendMode::Manual,
       {"L1", "L2"},
       false,
       "SSS",
       "L1\rL2\r",
       {"L2", "L1"},
       1,
       0},
      {"manual: answers send nothing", SendMode::Manual, {"L1"}, false, "AA", "", {}, 0, 0},
      {"after answer: each answer the next line, the end told, then again",
       SendMode::AfterAnswer,
       {"L1", "L2", "L3"},
       false,
       "SAAAA",
       "L1\rL2\rL3\rL1\r",
       {"L1", "L3", "L2"},
       1,
       1},
      {"after answer, cyclic: the first line follows the last",
       SendMode::AfterAnswer,
       {"L1", "L2"},
       true,
       "SAA",
       "L1\rL2\rL1\r",
       {"L1", "L2"},
       0,
       1},
      {"after answer without a file: the command line",
       SendMode::AfterAnswer,
       {},
       false,
       "AA",
       "AT\rAT\r",
       {"AT"},
       0,
       0},
      {"on selection: the button does nothing",
       SendMode::OnSelect,
       {"L1"},
       false,
       "SA",
       "",
       {},
       0,
       0},
      {"periodic: a line a period, then the end told",
       SendMode::Periodic,
       {"L1", "L2"},
       false,
       "TTT",
       "L1\rL2\r",
       {"L2", "L1"},
       1,
       0},
      {"periodic, cyclic: one empty period, then again",
       SendMode::Periodic,
       {"L1", "L2"},
       true,
       "TTTT",
       "L1\rL2\rL1\r",
       {"L1", "L2"},
       0,
       1},
      {"periodic without a file: the command line",
       SendMode::Periodic,
       {},
       false,
       "TT",
       "AT\rAT\r",
       {"AT"},
       0,
       0},
  };
  Connect();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    compose::CommandSender one(*link, clock);
    one.ListenForAnswers();
    one.SetTail("$0D");
    one.SetCommand("AT");
    one.SetPeriodText("100");
    int ends = 0;
    QObject::connect(&one, &compose::CommandSender::allSent, [&] { ++ends; });
    if (!c.lines.empty()) LoadLines(one, c.lines);
    one.SetCyclic(c.cyclic);
    one.SetMode(c.mode);
    // The ticks are the test's own.
    one.TimerPeriod()->stop();
    for (const char event : c.events) {
      if (event == 'S') one.StartSendCommands();
      if (event == 'A') Answer();
      if (event == 'T') {
        one.PeriodTick();
        clock.Advance(101);
      }
      Settle();
      clock.Advance(10);
    }
    EXPECT_EQ(device.ReadExactly(c.wire.size()), ToBytes(c.wire));
    EXPECT_TRUE(device.ReadAvailable().empty());
    EXPECT_EQ(one.OldCmd().Entries(), c.history);
    EXPECT_EQ(ends, c.allSent);
    EXPECT_EQ(one.NextLine(), c.next);
    one.TimerPeriod()->stop();
  }
}

TEST_F(CommandSenderTest, AClosedPortSendsNothingAndSaysSo) {
  QSignalSpy closed(sender.get(), &compose::CommandSender::portClosed);
  EXPECT_TRUE(sender->SendPortData("AT"));
  EXPECT_EQ(closed.count(), 1);
  EXPECT_FALSE(link->Sending());
  EXPECT_TRUE(sender->OldCmd().Entries().empty());
  EXPECT_TRUE(logged.empty());

  // An empty command sends nothing either, and is no closed port.
  Connect();
  EXPECT_TRUE(sender->SendPortData(""));
  EXPECT_EQ(closed.count(), 1);
  EXPECT_FALSE(link->Sending());
}

// A device that reads nothing yet: the command waits behind a long one and
// enters the history and the log only once its bytes have gone; beyond the
// queue's limit a command is turned away.
TEST_F(CommandSenderTest, HistoryIsWrittenOnlyWhenThePacketsBytesAreTaken) {
  QSignalSpy full(sender.get(), &compose::CommandSender::queueFull);
  Connect();
  const std::string filler(256 * 1024, 'x');  // more than a pseudo-terminal holds
  ASSERT_TRUE(sender->SendPortData(filler));
  ASSERT_TRUE(link->Sending());
  ASSERT_TRUE(sender->SendPortData("AT"));
  for (std::size_t i = 1; i < serial::Link::kSendQueueLimit; ++i) {
    ASSERT_TRUE(sender->SendPortData("B" + std::to_string(i)));
  }
  EXPECT_EQ(full.count(), 0);
  EXPECT_FALSE(sender->SendPortData("over"));
  EXPECT_EQ(full.count(), 1);
  EXPECT_TRUE(sender->OldCmd().Entries().empty());
  EXPECT_TRUE(logged.empty());

  // The device reads: the filler (too long for the history), then "AT".
  const Bytes head = DeviceReads(filler.size() + 1 + 3);
  ASSERT_GE(head.size(), filler.size() + 1 + 3);
  EXPECT_EQ(Bytes(head.begin() + static_cast<long>(filler.size()),
                  head.begin() + static_cast<long>(filler.size()) + 4),
            ToBytes("\rAT\r"));
  ASSERT_TRUE(WaitFor([&] { return logged.size() >= 2; }));
  EXPECT_EQ(logged[1], "AT\r");
  Settle();
  EXPECT_EQ(logged.size(), 1 + serial::Link::kSendQueueLimit);
  EXPECT_EQ(sender->OldCmd().Entry(1), "B63");
  EXPECT_EQ(sender->OldCmd().Entries().size(), static_cast<std::size_t>(store::History::kEntries));
}

// An answer that comes while a command still drains sends nothing; one that
// makes no log line (line feeds only, in ASCII) is no answer.
TEST_F(CommandSenderTest, OnlyAnAnswerWithALineAndNoSendWaitingIsAnswered) {
  Connect();
  sender->SetMode(SendMode::AfterAnswer);
  Receive("\n\n");
  PollAfter(1);
  Settle();
  EXPECT_TRUE(device.ReadAvailable().empty());

  sender->SetDataMode(DataMode::Hex);
  sender->SetCommand("41 54");
  sender->SetTail("");
  clock.Advance(10);
  Answer();
  EXPECT_EQ(device.ReadExactly(2), ToBytes("AT"));
  Settle();

  sender->SetClosing(true);  // the device's last packet as the window closes
  clock.Advance(10);
  Answer();
  Settle();
  EXPECT_TRUE(device.ReadAvailable().empty());
}

// The period timer: a send once the clock reads more than the period after
// the last one, none while the port is closed or the field holds no number.
TEST_F(CommandSenderTest, PeriodicSendsWaitForThePeriodAnOpenPortAndANumber) {
  LoadLines({"L1", "L2", "L3"});
  sender->SetPeriodText("100");
  sender->SetMode(SendMode::Periodic);
  sender->StartPeriod();
  sender->PeriodTick();  // the port is closed
  EXPECT_EQ(sender->NextLine(), 0U);
  EXPECT_FALSE(sender->LastPeriodTime().has_value());
  EXPECT_EQ(sender->TimerPeriod()->interval(), 10);  // waits for the port without spinning

  Connect();
  sender->PeriodTick();  // the first tick after the opening sends at once
  EXPECT_EQ(sender->NextLine(), 1U);
  clock.Advance(100);
  sender->PeriodTick();  // not more than the period yet
  EXPECT_EQ(sender->NextLine(), 1U);
  clock.Advance(1);
  sender->PeriodTick();
  EXPECT_EQ(sender->NextLine(), 2U);

  clock.Advance(500);
  sender->SetPeriodText("");
  sender->PeriodTick();
  EXPECT_EQ(sender->NextLine(), 2U);
  sender->SetPeriodText("100");
  sender->SetMode(SendMode::Manual);
  sender->PeriodTick();
  EXPECT_EQ(sender->NextLine(), 2U);
  EXPECT_EQ(sender->TimerPeriod()->interval(), 50);  // idle, but still running
  EXPECT_TRUE(sender->TimerPeriod()->isActive());
  sender->SetMode(SendMode::Periodic);
  sender->PeriodTick();
  EXPECT_EQ(sender->NextLine(), 3U);
  clock.Advance(101);
  sender->PeriodTick();  // the end of the file stops the timer
  EXPECT_EQ(sender->NextLine(), 0U);
  EXPECT_FALSE(sender->TimerPeriod()->isActive());
  EXPECT_EQ(allSent, 1);
  Settle();
  EXPECT_EQ(device.ReadExactly(9), ToBytes("L1\rL2\rL3\r"));
}

TEST_F(CommandSenderTest, TimerWakesInTheMillisecondBeforeTheNextSendIsDue) {
  LoadLines({"L1", "L2", "L3"});
  sender->SetPeriodText("1000");
  Connect();
  sender->SetMode(SendMode::Periodic);
  sender->StartPeriod();
  sender->PeriodTick();
  EXPECT_EQ(sender->TimerPeriod()->interval(), 1000);
  clock.Advance(400);
  sender->PeriodTick();
  EXPECT_EQ(sender->TimerPeriod()->interval(), 600);
  clock.Advance(601);
  sender->PeriodTick();
  EXPECT_EQ(sender->NextLine(), 2U);
  EXPECT_EQ(sender->TimerPeriod()->interval(), 1000);

  // A new period is looked at by the very next tick.
  sender->SetPeriodText("5");
  EXPECT_EQ(sender->TimerPeriod()->interval(), 1);
  clock.Advance(6);
  sender->PeriodTick();
  EXPECT_EQ(sender->NextLine(), 3U);
  sender->TimerPeriod()->stop();
}

TEST_F(CommandSenderTest, WakeInTheMillisecondBeforeTheSendWaitsForItAndSends) {
  LoadLines({"L1", "L2", "L3"});
  sender->SetPeriodText("100");
  Connect();
  sender->SetMode(SendMode::Periodic);
  sender->TimerPeriodTimer();  // the first send, at once
  const std::int64_t first = clock.SteadyMs();
  EXPECT_EQ(sender->NextLine(), 1U);
  Settle();
  clock.Advance(99);
  sender->TimerPeriodTimer();  // two milliseconds early: nothing to wait for
  EXPECT_EQ(clock.SteadyMs(), first + 99);
  EXPECT_EQ(sender->NextLine(), 1U);
  clock.Advance(1);
  sender->TimerPeriodTimer();  // the millisecond before: waits until the send is due
  EXPECT_EQ(clock.SteadyMs(), first + 101);
  EXPECT_EQ(sender->NextLine(), 2U);
  EXPECT_EQ(sender->LastPeriodTime(), first + 101);
  Settle();

  // No wait where nothing can be sent.
  clock.Advance(100);
  link->Disconnect();
  sender->TimerPeriodTimer();
  EXPECT_EQ(clock.SteadyMs(), first + 201);
  EXPECT_EQ(sender->NextLine(), 2U);
}

// The hook after a connection: only with "Отправлять при подключении", the
// next file line while a file is loaded, else the command line.
TEST_F(CommandSenderTest, TheHookAfterAConnectionSendsWhenAsked) {
  Connect();
  sender->Connected();
  EXPECT_EQ(sender->AfterConnectRuns(), 0);
  sender->SetSendOnConnect(true);
  sender->Connected();
  Settle();
  LoadLines({"L1", "L2"});
  sender->Connected();
  Settle();
  EXPECT_EQ(sender->AfterConnectRuns(), 2);
  EXPECT_EQ(device.ReadExactly(6), ToBytes("AT\rL1\r"));
  EXPECT_EQ(sender->NextLine(), 1U);
}

}  // namespace
