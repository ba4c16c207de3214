// SPDX-License-Identifier: GPL-3.0-or-later
// The record of the traffic without the main window: a link on a real
// pseudo-terminal wired to a traffic log and to a command sender in the
// after-answer mode, as the window wires them, with the test clock.
#include <gtest/gtest.h>
#include <QFile>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compose/command_sender.h"
#include "serial/link.h"
#include "support/pty_device.h"
#include "support/test_seams.h"
#include "support/wait_for.h"
#include "ui/log/traffic_log.h"
#include "ui/log_memo.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ToBytes(std::string_view text) { return {text.begin(), text.end()}; }

class TrafficLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    clock.SetLocal(QDateTime(QDate(2024, 3, 7), QTime(9, 5, 2, 480)));
    // The after-answer step of the command "AT": it goes out through the
    // link and its line into the log, as the window wires them.
    RecordTraffic(link, log);
    sender.ListenForAnswers();
    QObject::connect(&sender, &compose::CommandSender::commandSent, &log, &TrafficLog::Sent);
    sender.SetCommand("AT");
    sender.SetTail("$0D");
    SetAnswering(true);
    ASSERT_TRUE(link.Connect(device.LinkPath(), kFast));
  }

  // The device sends `text`; the poll fetches it and, the line quiet for a
  // millisecond, closes the packet.
  void Answer(std::string_view text) {
    device.Write(text);
    ASSERT_TRUE(
        WaitFor([&] { return link.Port()->BytesWaiting() >= text.size(); }, EventLoop::Stands));
    link.RxTimerTimer();
    clock.Advance(1);
    link.RxTimerTimer();
  }
  // The sending mode answers packets, or another one does not.
  void SetAnswering(bool on) {
    sender.SetMode(on ? compose::SendMode::AfterAnswer : compose::SendMode::Manual);
  }
  // How received bytes are shown, to the log and the sender alike; the
  // command stays "AT" and a carriage return.
  void SetDataMode(DataMode mode) {
    log.SetDataMode(mode);
    sender.SetDataMode(mode);
    sender.SetCommand(mode == DataMode::Hex ? "41 54 0D" : "AT");
    sender.SetTail(mode == DataMode::Hex ? "" : "$0D");
  }
  // The commands the after-answer step has sent, once their bytes have gone.
  std::size_t AfterAnswerRuns() {
    EXPECT_TRUE(WaitFor([&] { return !link.Sending(); }));
    return static_cast<std::size_t>(log.Statistics().TxBytes) / 3;
  }

  std::string FileText() const {
    QFile file(dir.filePath(QString::fromStdString(log.FileName())));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << log.FileName();
    return file.readAll().toStdString();
  }

  static constexpr serial::LineSettings kFast{
      .baudRate = 115200, .dataBits = 8, .stopBits = serial::StopBits::One};

  QTemporaryDir dir;
  TestClock clock;
  RecordingDialogs dialogs;
  TestPortSystem ports;
  PtyDevice device;
  QWidget window;
  TLogMemo* live = new TLogMemo(&window);
  QPlainTextEdit* frozen = new QPlainTextEdit(&window);
  serial::Link link{ports, clock, nullptr};
  TrafficLog log{*live, *frozen, clock, dialogs, window, dir.path().toStdString()};
  compose::CommandSender sender{link, clock};
};

TEST_F(TrafficLogTest, AnAnswerIsShownWrittenAndCounted) {
  QSignalSpy counts(&log, &TrafficLog::countsChanged);
  QSignalSpy totals(&log, &TrafficLog::byteTotalsChanged);
  QSignalSpy fileState(&log, &TrafficLog::fileStateChanged);
  log.SetTimeMarks(true);
  log.StartOrPauseFile();
  EXPECT_EQ(fileState.count(), 1);
  EXPECT_EQ(log.FileName(), "LOG_2024 3 7 9 5 2.txt");

  Answer("OK\r\n");
  // The answer closed at 09:05:02.481; then "AT" went out at once.
  EXPECT_EQ(live->Line(0), " [ 09:05:02:481 < ] OK");
  EXPECT_EQ(log.Statistics().RxBytes, 4);
  EXPECT_EQ(log.Statistics().ReadCount, 1);
  EXPECT_EQ(device.ReadExactly(3), ToBytes("AT\r"));
  EXPECT_EQ(AfterAnswerRuns(), 1U);
  EXPECT_EQ(FileText(), " [ 09:05:02:481 < ] OK\r\r\n [ 09:05:02:481 > ] AT\r\r\n");
  EXPECT_EQ(live->toPlainText(), " [ 09:05:02:481 < ] OK\n [ 09:05:02:481 > ] AT");
  EXPECT_EQ(log.Statistics().SendCount, 1);
  EXPECT_EQ(log.Statistics().TxBytes, 3);
  EXPECT_GE(counts.count(), 2);  // the read count, then the sent count
  EXPECT_GE(totals.count(), 2);  // the bytes read, then the bytes written
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(TrafficLogTest, AFilteredAnswerIsCountedInBytesOnlyAndStillAnswered) {
  log.StartOrPauseFile();
  log.SetFilter("ERROR");

  Answer("OK\r\n");
  EXPECT_EQ(live->LineCount(), 0);
  EXPECT_EQ(FileText(), "");
  EXPECT_EQ(log.Statistics().RxBytes, 4);
  EXPECT_EQ(log.Statistics().ReadCount, 0);
  EXPECT_EQ(log.Statistics().MinGap, logs::LogStatistics::kNoMinGap);
  // The answer is an answer whatever the filter shows: "AT" went out, and
  // its line did not pass the filter either.
  EXPECT_EQ(device.ReadExactly(3), ToBytes("AT\r"));
  EXPECT_EQ(AfterAnswerRuns(), 1U);
  EXPECT_EQ(log.Statistics().SendCount, 0);
  EXPECT_EQ(log.Statistics().TxBytes, 3);

  log.SetFilter("");
  ASSERT_TRUE(WaitFor([&] { return !link.Sending(); }));
  clock.Advance(10);
  Answer("ERROR\r\n");
  EXPECT_EQ(FileText(), "ERROR\r\r\nAT\r\r\n");
  EXPECT_EQ(live->toPlainText(), "ERROR\nAT");
  EXPECT_EQ(log.Statistics().RxBytes, 11);
  EXPECT_EQ(log.Statistics().ReadCount, 1);
}

TEST_F(TrafficLogTest, TheAfterAnswerStepRunsOncePerAnswer) {
  struct Case {
    const char* what;
    DataMode mode;
    bool answering;
    std::string answer;
    int runs;
  };
  const Case cases[] = {
      {"an ASCII answer", DataMode::Ascii, true, "OK\r\n", 1},
      {"line feeds only make no line and no answer", DataMode::Ascii, true, "\n\n", 0},
      {"a line feed in HEX is an answer", DataMode::Hex, true, "\n", 1},
      {"a mode that answers nothing", DataMode::Ascii, false, "OK\r\n", 0},
  };
  std::size_t runs = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetDataMode(c.mode);
    SetAnswering(c.answering);
    Answer(c.answer);
    EXPECT_EQ(device.ReadExactly(3 * static_cast<std::size_t>(c.runs)),
              c.runs != 0 ? ToBytes("AT\r") : Bytes{});
    runs += static_cast<std::size_t>(c.runs);
    EXPECT_EQ(AfterAnswerRuns(), runs);
    clock.Advance(10);
  }

  // Two answers in one read: one packet, one send.
  SetDataMode(DataMode::Ascii);
  SetAnswering(true);
  const auto readsBefore = log.Statistics().ReadCount;
  Answer("OK\r\nOK\r\n");
  EXPECT_EQ(AfterAnswerRuns(), runs + 1);
  EXPECT_EQ(log.Statistics().ReadCount, readsBefore + 1);
}

TEST_F(TrafficLogTest, PacketsCutBeforeTheirLineEndKeepEveryCharacter) {
  SetAnswering(false);
  log.StartOrPauseFile();
  // An answer split by the quiet time, then a line dripped a byte at a time.
  Answer("VERS");
  clock.Advance(150);
  Answer("ION 1.2\r\n");
  for (const char byte : std::string_view("HELLO")) {
    clock.Advance(10);
    Answer(std::string_view(&byte, 1));
  }
  EXPECT_EQ(live->toPlainText(), "VERS\nION 1.2\nH\nE\nL\nL\nO");
  EXPECT_EQ(FileText(), "VERS\r\nION 1.2\r\r\nH\r\nE\r\nL\r\nL\r\nO\r\n");
  EXPECT_EQ(log.Statistics().RxBytes, 18);
  EXPECT_EQ(log.Statistics().ReadCount, 7);
}

}  // namespace
